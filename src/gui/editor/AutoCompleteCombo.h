#pragma once

#include <QComboBox>
#include <QStringList>

// The editable combo box of every lookup field: while the user types at the end of the text it
// completes the text from the first list entry that begins with it (any case) and selects the
// completed part, so typing on replaces it. Delete and Backspace shorten the text without a new
// completion, so a name that is not in the list can still be typed. Escape takes back a
// completion that is still selected and keeps what was typed; only the next Escape reaches the
// window.
class CAutoCompleteCombo final : public QComboBox
{
    Q_OBJECT

public:
    explicit CAutoCompleteCombo(QWidget *parent = nullptr);

    // Replaces the list with the names, sorted as the catalog sorts names.
    void SetNames(QStringList names);
    // Shows the entry equal to the name (any case), or else the name itself, so a stored value
    // is never replaced by another entry. An empty name empties the text.
    void ShowName(const QString &name);
    // Selects the first entry that begins with the text, adding the text when none does.
    void SelectOrAdd(const QString &text);
    QString Text() const { return currentText(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnEditUpdate();

    bool m_bComplete = true;
    QString m_strTyped; // the text as typed while a completion of it shows; empty when none does
};
