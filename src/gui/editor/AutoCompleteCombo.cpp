/*
 * Completes what the user types from the combo's own list. A key press first decides whether
 * completion is wanted and then goes on to the line edit, whose textEdited signal runs
 * OnEditUpdate; that replaces the text and selects the added part. m_strTyped carries the typed
 * text to the next key press, so Escape can bring it back.
 */
#include "AutoCompleteCombo.h"

#include "storage/Collation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>


CAutoCompleteCombo::CAutoCompleteCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion below replaces Qt's own
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // textEdited reports the user's edits and not setText, so the completion does not trigger
    // itself.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CAutoCompleteCombo::OnEditUpdate);
}

void CAutoCompleteCombo::SetNames(QStringList names)
{
    Collation::Sort(names);
    // Kept because clear empties the text and addItems then selects the first entry.
    const QString text = currentText();
    clear();
    addItems(names);
    setEditText(text);
}

void CAutoCompleteCombo::ShowName(const QString &name)
{
    const int index = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setEditText(name);
}

void CAutoCompleteCombo::SelectOrAdd(const QString &text)
{
    int index = findText(text, Qt::MatchStartsWith);
    if (index < 0) {
        // The new entry goes to the end of the list, outside the sorted order.
        addItem(text);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

// The line edit's focus proxy is the combo itself, so the keyboard's key presses arrive here and
// the combo hands them to the line edit directly, past any event filter on it.
void CAutoCompleteCombo::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    QLineEdit *edit = lineEdit();
    // Taken and cleared at every key, so Escape can undo a completion only right after it was
    // made.
    const QString typed = std::exchange(m_strTyped, QString());
    // The selection must be exactly the completed part: for "Be" completed to "Beatles" it runs
    // from 2 to 7. If it was moved, Escape goes to the base class.
    if (key == Qt::Key_Escape && !typed.isEmpty() && edit->hasSelectedText()
        && edit->selectionStart() == typed.size() && edit->selectionEnd() == edit->text().size()) {
        edit->setText(typed);
        event->accept();
        return;
    }
    m_bComplete = key != Qt::Key_Delete && key != Qt::Key_Backspace;
    QComboBox::keyPressEvent(event);
}

void CAutoCompleteCombo::OnEditUpdate()
{
    if (!m_bComplete)
        return;
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    const int len = typed.size();
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selEnd = edit->hasSelectedText() ? edit->selectionEnd() : selStart;

    const int index = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
    if (index >= 0) {
        setCurrentIndex(index);
        // The entry's own spelling replaces the typed one, so "bea" becomes "Beatles".
        edit->setText(itemText(index));
    } else {
        edit->setText(typed);
    }

    // With the cursor at the end, "Bea" becomes "Beatles" with the 4 characters from position 3
    // selected. After an edit further in, the old cursor or selection is put back, so typing goes
    // on where it was.
    if (selEnd >= len) {
        edit->setSelection(len, edit->text().size() - len);
        if (edit->text().size() > len)
            m_strTyped = typed;
    } else {
        edit->setSelection(selStart, selEnd - selStart);
    }
}
