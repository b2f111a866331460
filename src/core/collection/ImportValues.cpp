/*
 * Turns the text found in other programs' files into values for a MusicItem. ApplyColumn hands a
 * value to the CSV import's rule for a column, and ApplyPrice goes through it after stripping the
 * currency. The other functions are pure conversions that report unusable text by a neutral result
 * (the text itself, an invalid date, 0 or -1), so a caller can keep the item's default. AddNote
 * takes what found no field.
 */
#include "collection/ImportValues.h"

#include "csv/FieldValues.h"
#include "csv/ImportRules.h"

#include <QRegularExpression>

namespace ImportValues {
namespace {

// Full names of media and the program's names for them.
const char *const kMedia[][2] = {
    {"Compact Disc", "CD"},     {"Audio CD", "CD"},         {"Super Audio CD", "SACD"},
    {"Compact Cassette", "Cassette"}, {"Digital Versatile Disc", "DVD"}, {"Vinyl Record", "Vinyl"},
};

bool ReadInt(const QString &text, int &number)
{
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

bool ApplyColumn(MusicItem &item, const char *column, const QString &value)
{
    // An unknown column gives a negative index, which must be tested before at().
    const int rule = FindImportRule(QLatin1String(column));
    return rule >= 0 && ImportRules().at(rule).apply(item, value);
}

bool ApplyPrice(MusicItem &item, const char *column, const QString &value)
{
    // What is left once signs and codes go: digits, marks, blanks and a minus.
    static const QRegularExpression kCurrency(QStringLiteral("[^0-9.,' \\-]"));
    QString number = value;
    number.remove(kCurrency);
    number = number.trimmed();
    return !number.isEmpty() && ApplyColumn(item, column, number);
}

QString NormalisedLength(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QStringList parts = trimmed.split(QLatin1Char(':'));
    // Hours, minutes and seconds are the most a length can have; a fourth part returns the text
    // untouched.
    if (parts.size() > 3 || trimmed.isEmpty())
        return text;
    qint64 seconds = 0;
    for (const QString &part : parts) {
        int number = 0;
        if (!ReadInt(part, number) || number < 0)
            return text;
        // Each further part moves the sum up by 60: "1:02:03" runs 1, 62, 3723 and comes out as
        // 62:03. The 64-bit sum has room for three parts of full int size.
        seconds = seconds * 60 + number;
    }
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString MediaTypeName(const QString &medium)
{
    const QString name = medium.trimmed();
    for (const auto &media : kMedia) {
        if (name.compare(QLatin1String(media[0]), Qt::CaseInsensitive) == 0)
            return QLatin1String(media[1]);
    }
    return name;
}

QString FullMediumName(const QString &typeName)
{
    // The first row wins, so "CD" becomes "Compact Disc" and not "Audio CD"; the order of kMedia
    // matters here.
    for (const auto &media : kMedia) {
        if (typeName.compare(QLatin1String(media[1]), Qt::CaseInsensitive) == 0)
            return QLatin1String(media[0]);
    }
    return typeName;
}

QDateTime ParseDate(const QString &text, bool dayFirst)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    // 19 characters hold "yyyy-MM-dd hh:mm:ss"; fractions or a zone after that are cut off.
    const QDateTime stored = ParseFieldDate(trimmed.left(19));
    if (stored.isValid())
        return stored;
    const QDate iso = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-M-d"));
    if (iso.isValid())
        return QDateTime(iso, QTime(0, 0));
    const QString day = trimmed.section(QLatin1Char(' '), 0, 0);
    const QDate slashed = QDate::fromString(day, dayFirst ? QStringLiteral("d/M/yyyy") : QStringLiteral("M/d/yyyy"));
    if (slashed.isValid())
        return QDateTime(slashed, QTime(0, 0));
    int year = 0;
    if (trimmed.size() == 4 && ReadInt(trimmed, year) && year > 0)
        return QDateTime(QDate(year, 1, 1), QTime(0, 0));
    return QDateTime();
}

int YearOf(const QString &text)
{
    // The lookahead rejects a longer number as a whole: "19861" gives 0, not 1986.
    static const QRegularExpression kYear(QStringLiteral("^\\s*(\\d{1,4})(?!\\d)"));
    const QRegularExpressionMatch match = kYear.match(text);
    const int year = match.hasMatch() ? match.captured(1).toInt() : 0;
    return year >= 1 && year <= 9999 ? year : 0;
}

int GradeOf(const QString &rating, int scaleTop)
{
    QString text = rating.trimmed();
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        int top = 0;
        if (!ReadInt(text.mid(slash + 1), top) || top <= 0)
            return -1;
        // The fraction's own top replaces the caller's scale: "4/5" gives 4 * 10 / 5 = 8 whatever
        // scaleTop was.
        scaleTop = top;
        text = text.left(slash);
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value <= 0 || value > scaleTop)
        return -1;
    return qRound(value * 10.0 / scaleTop);
}

void AddNote(MusicItem &item, const QString &title, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return;
    if (!item.notes.isEmpty())
        item.notes += QLatin1Char('\n');
    item.notes += title + QStringLiteral(": ") + text;
}

} // namespace ImportValues
