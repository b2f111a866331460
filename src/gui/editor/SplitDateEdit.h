#pragma once

#include "EditorWidgets.h"

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QLineEdit;

// A date as three fields: an editable year list and two digits-only edits for month and day.
// A part left empty is "not given": the year 1900 and 1 January are read back as not given, and a
// date with no part given is stored as the zero date, so no year or day is ever invented.
class CSplitDateEdit final : public QWidget
{
    Q_OBJECT

public:
    // name: the field's label without the colon, used in the messages about a wrong date.
    CSplitDateEdit(const QString &name, QWidget *parent = nullptr);

    // Shows the date by the load rule: a year other than 1900 is shown (added to the list when
    // missing), a day other than 1 January fills month and day as two digits.
    void Load(const QDateTime &date);
    // The date the fields give, at 00:00:00. False, with the reason and the wrong field in
    // problem, when the month or day does not exist; date is then left alone.
    bool Read(QDateTime &date, FieldProblem &problem) const;
    // Selects the year (added when missing) and empties month and day.
    void ResetToYear(int year);
    // Empties all three fields: the date is not set.
    void Clear();

    QComboBox *YearCombo() const { return m_pYear; }

private:
    QString m_strName;
    QComboBox *m_pYear;
    QLineEdit *m_pMonth;
    QLineEdit *m_pDay;
};
