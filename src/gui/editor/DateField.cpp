/*
 * Converts between a date with a time and editable text that holds only the day. SetDate remembers
 * the full value, and Read combines the text with it to recover the time. The calendar writes
 * nothing but text, so a picked day passes through the same reading as a typed one.
 */
#include "DateField.h"

#include "storage/CatalogDate.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

CDateField::CDateField(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_strName(name)
    , m_pEdit(new QLineEdit(this))
    , m_pPick(new QToolButton(this))
{
    m_pEdit->setObjectName(QStringLiteral("date"));
    m_pEdit->setPlaceholderText(Format().toUpper());
    m_pEdit->setAccessibleName(name);
    m_pPick->setObjectName(QStringLiteral("pickDate"));
    m_pPick->setText(QStringLiteral("..."));
    m_pPick->setAccessibleName(tr("Pick the %1 from a calendar").arg(name.toLower()));
    connect(m_pPick, &QToolButton::clicked, this, &CDateField::PickDate);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit, 1);
    layout->addWidget(m_pPick);
    // Focus given to this widget goes on to the edit.
    setFocusProxy(m_pEdit);
}

QString CDateField::Format() const
{
    // Two-digit years would be read as 19xx.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". The check is needed because replacing inside an existing
    // "yyyy" would double it to eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

void CDateField::SetDate(const QDateTime &date)
{
    // Kept even when the edit is left empty, so the time of an earlier date cannot come back in
    // Read.
    m_shown = date;
    m_pEdit->setText(CatalogDate::IsZero(date) || !date.isValid() ? QString() : locale().toString(date.date(), Format()));
}

bool CDateField::Read(QDateTime &date, FieldProblem &problem) const
{
    const QString text = m_pEdit->text().trimmed();
    if (text.isEmpty()) {
        date = CatalogDate::Zero();
        return true;
    }
    // The locale's form is tried first, as it is the one SetDate writes; YYYY-MM-DD is the
    // fallback.
    QDate day = locale().toDate(text, Format());
    if (!day.isValid())
        day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) {
        // One arg call for all three texts keeps a typed "%3" as it is. The cast is there because
        // this method is const while the problem takes a non-const widget.
        problem = {tr("%1: \"%2\" is not a date. Please enter a date such as %3.")
                       .arg(m_strName, text, locale().toString(QDate(2024, 12, 31), Format())),
                   const_cast<CDateField *>(this)};
        return false;
    }
    // If 5 March 14:30 was set, text for 5 March returns 14:30, even when retyped; text for 6
    // March returns 00:00.
    date = m_shown.isValid() && m_shown.date() == day ? m_shown : QDateTime(day, QTime(0, 0));
    return true;
}

void CDateField::PickDate()
{
    QMenu popup(this);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    FieldProblem ignored;
    QDateTime current;
    // Unreadable or empty text is no error here: the calendar just opens on its default, today.
    if (Read(current, ignored) && !CatalogDate::IsZero(current))
        calendar->setSelectedDate(current.date());
    auto *action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);
    // The lambda may refer to the local popup because exec below blocks until the menu has closed.
    connect(calendar, &QCalendarWidget::activated, &popup, [this, &popup](QDate day) {
        m_pEdit->setText(locale().toString(day, Format()));
        popup.close();
    });
    // Passes a single click on as an activation, so one click is enough to pick a day.
    connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
    calendar->setFocus();
    popup.exec(m_pPick->mapToGlobal(QPoint(0, m_pPick->height())));
}
