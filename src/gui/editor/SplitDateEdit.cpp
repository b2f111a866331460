/*
 * Splits a date into year, month and day fields and joins them again. Load decides which parts
 * count as given and leaves the others empty; Read fills empty parts with 1900, month 1 and day 1,
 * the same values Load treats as not given. The two must change together, or a date would alter by
 * being shown and saved.
 */
#include "SplitDateEdit.h"

#include "storage/CatalogDate.h"
#include "EditorWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const int kFirstYear = 1900;

QLineEdit *MakeDigitsEdit(int digits, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(digits);
    // The pattern also accepts no digits at all, so a part can be emptied again.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    edit->setPlaceholderText(placeholder);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}


bool IsYearGiven(const QDateTime &date)
{
    return !CatalogDate::IsZero(date) && date.date().year() != kFirstYear;
}

// Month and day are judged as a pair: 1 May counts as given, 1 January does not.
bool IsDayGiven(const QDateTime &date)
{
    const QDate d = date.date();
    return !CatalogDate::IsZero(date) && !(d.month() == 1 && d.day() == 1);
}

} // namespace

CSplitDateEdit::CSplitDateEdit(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_strName(name)
    , m_pYear(new QComboBox(this))
    , m_pMonth(MakeDigitsEdit(2, tr("MM"), this))
    , m_pDay(MakeDigitsEdit(2, tr("DD"), this))
{
    m_pYear->setEditable(true);
    m_pYear->setInsertPolicy(QComboBox::NoInsert);
    // The default completer of an editable combo would extend a partly typed year to one from the
    // list.
    m_pYear->setCompleter(nullptr);
    m_pYear->setMinimumContentsLength(5);
    m_pYear->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_pYear));
    const int lastYear = QDate::currentDate().year() + 1;
    for (int year = kFirstYear; year <= lastYear; ++year)
        m_pYear->addItem(QString::number(year));
    // The first item added became the current one and put 1900 into the edit, so the text is
    // emptied again.
    m_pYear->setEditText(QString());
    m_pYear->setObjectName(QStringLiteral("year"));
    m_pMonth->setObjectName(QStringLiteral("month"));
    m_pDay->setObjectName(QStringLiteral("day"));
    m_pMonth->setAccessibleName(name + tr(" month"));
    m_pDay->setAccessibleName(name + tr(" day"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pYear);
    layout->addWidget(m_pMonth);
    layout->addWidget(m_pDay);
    layout->addStretch();
    setFocusProxy(m_pYear);
}

void CSplitDateEdit::Load(const QDateTime &date)
{
    // The year comes first, since both branches empty month and day. 1 January 2004 shows only
    // 2004; 12 May 1900 shows only 05 and 12.
    if (IsYearGiven(date))
        ResetToYear(date.date().year());
    else
        Clear();
    if (IsDayGiven(date)) {
        m_pMonth->setText(QStringLiteral("%1").arg(date.date().month(), 2, 10, QLatin1Char('0')));
        m_pDay->setText(QStringLiteral("%1").arg(date.date().day(), 2, 10, QLatin1Char('0')));
    } else {
        m_pMonth->clear();
        m_pDay->clear();
    }
}

bool CSplitDateEdit::Read(QDateTime &date, FieldProblem &problem) const
{
    const int year = EditorWidgets::DigitsValue(m_pYear->currentText());
    const int month = EditorWidgets::DigitsValue(m_pMonth->text());
    const int day = EditorWidgets::DigitsValue(m_pDay->text());
    if (year == 0 && month == 0 && day == 0) {
        date = CatalogDate::Zero();
        return true;
    }
    // Checked before the date is built, so that a date found invalid below can be blamed on the
    // day.
    if (month > 12) {
        problem = {tr("%1: there is no month %2. Please enter a month from 1 to 12.").arg(m_strName).arg(month),
                   m_pMonth};
        return false;
    }
    // 2004 alone becomes 1 January 2004, and 2004 with month 5 becomes 1 May 2004. Without a year,
    // 29 February is refused, as 1900 was no leap year.
    const QDate value(year == 0 ? kFirstYear : year, month == 0 ? 1 : month, day == 0 ? 1 : day);
    if (!value.isValid()) {
        problem = {tr("%1: month %2 has no day %3.").arg(m_strName).arg(month == 0 ? 1 : month).arg(day), m_pDay};
        return false;
    }
    date = QDateTime(value, QTime(0, 0));
    return true;
}

void CSplitDateEdit::ResetToYear(int year)
{
    const QString text = QString::number(year);
    int index = m_pYear->findText(text, Qt::MatchStartsWith);
    // A year outside the list, such as 1850, is added at its end, not in numeric order.
    if (index < 0) {
        m_pYear->addItem(text);
        index = m_pYear->count() - 1;
    }
    m_pYear->setCurrentIndex(index);
    m_pYear->setEditText(m_pYear->itemText(index));
    m_pMonth->clear();
    m_pDay->clear();
}

void CSplitDateEdit::Clear()
{
    m_pYear->setCurrentIndex(-1);
    m_pYear->setEditText(QString());
    m_pMonth->clear();
    m_pDay->clear();
}
