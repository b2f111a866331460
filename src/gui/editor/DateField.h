#pragma once

#include "EditorWidgets.h"

#include <QDateTime>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A date that may be "not set": an edit that is empty for the zero date and takes a date typed in
// the locale's short form (with a four-digit year) or as YYYY-MM-DD, and a button that picks one
// from a calendar.
class CDateField final : public QWidget
{
    Q_OBJECT

public:
    // name: the field's label without the colon, used in the message about an unreadable date.
    CDateField(const QString &name, QWidget *parent = nullptr);

    // The zero date shows an empty edit.
    void SetDate(const QDateTime &date);
    // The date shown; the zero date when the edit is empty. A date that is shown unchanged keeps
    // its time of day, a new one is at 00:00:00. False, with the reason and this field in problem,
    // when the text is no date; date is then left alone.
    bool Read(QDateTime &date, FieldProblem &problem) const;
    QLineEdit *Edit() const { return m_pEdit; }

private:
    void PickDate();
    QString Format() const;

    QString m_strName;
    QDateTime m_shown; // the date last set, for its time of day
    QLineEdit *m_pEdit;
    QToolButton *m_pPick;
};
