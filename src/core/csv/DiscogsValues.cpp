#include "csv/DiscogsValues.h"

#include <QRegularExpression>

namespace {

// Header title and the id of the rule that reads it (empty: left out).
const char *const kColumns[][2] = {
    {"Catalog#", "labelnumber"},
    {"Artist", "discogs:artist"},
    {"Title", "title"},
    {"Label", "discogs:label"},
    {"Format", "discogs:format"},
    {"Rating", "discogs:rating"},
    {"Released", "discogs:released"},
    {"release_id", "discogs:release"},
    {"CollectionFolder", ""},
    {"Date Added", "purchasedate"},
    {"Collection Media Condition", "condition_name"},
    {"Collection Sleeve Condition", ""},
    {"Collection Notes", "discogs:notes"},
};

void AddNotesLine(MusicItem &item, const QString &line, bool first)
{
    if (line.isEmpty())
        return;
    if (item.notes.isEmpty())
        item.notes = line;
    else
        item.notes = first ? line + QLatin1Char('\n') + item.notes : item.notes + QLatin1Char('\n') + line;
}

bool Artist(MusicItem &item, const QString &value)
{
    item.artistName = CleanDiscogsName(value);
    return true;
}

bool Label(MusicItem &item, const QString &value)
{
    item.labelName = CleanDiscogsName(value.section(QLatin1Char(','), 0, 0));
    return true;
}

bool Format(MusicItem &item, const QString &value)
{
    item.typeName = DiscogsMediaType(value);
    AddNotesLine(item, value.trimmed(), true);
    return true;
}

// Discogs rates 1 to 5; the program grades 0 to 10.
bool Rating(MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return true;
    bool ok = false;
    const int rating = text.toInt(&ok);
    if (!ok || rating < 1 || rating > 5)
        return false;
    item.grade = rating * 2;
    return true;
}

// A year, or a date that starts with one ("1977-05-00"); 0 or empty means unknown.
bool Released(MusicItem &item, const QString &value)
{
    static const QRegularExpression kYear(QStringLiteral("^(\\d{1,4})(?:-\\d{2}(?:-\\d{2})?)?$"));
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true;
    const QRegularExpressionMatch match = kYear.match(text);
    if (!match.hasMatch())
        return false;
    const int year = match.captured(1).toInt();
    if (year != 0)
        item.year = year;
    return true;
}

bool Release(MusicItem &item, const QString &value)
{
    static const QRegularExpression kId(QStringLiteral("^\\d+$"));
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true;
    if (!kId.match(text).hasMatch())
        return false;
    item.url = QStringLiteral("https://www.discogs.com/release/") + text;
    return true;
}

bool Notes(MusicItem &item, const QString &value)
{
    AddNotesLine(item, value, false);
    return true;
}

} // namespace

const QStringList &DiscogsHeader()
{
    static const QStringList header = [] {
        QStringList titles;
        for (const auto &column : kColumns)
            titles << QLatin1String(column[0]);
        return titles;
    }();
    return header;
}

QString DiscogsRuleOfColumn(int index)
{
    return index >= 0 && index < int(std::size(kColumns)) ? QLatin1String(kColumns[index][1]) : QString();
}

const QVector<DiscogsRule> &DiscogsRules()
{
    static const QVector<DiscogsRule> rules = {
        {"discogs:artist", "Artist (Discogs name)", &Artist},
        {"discogs:label", "Label (first Discogs label)", &Label},
        {"discogs:format", "Media Type and notes (Discogs format)", &Format},
        {"discogs:rating", "Grade (Discogs rating 1-5)", &Rating},
        {"discogs:released", "Record Year (Discogs released)", &Released},
        {"discogs:release", "Url (Discogs release id)", &Release},
        {"discogs:notes", "Notes (added after the format)", &Notes},
    };
    return rules;
}

QString CleanDiscogsName(const QString &name)
{
    // " (12)" and "*" at the end of each name, where a name ends at the text's end or before
    // a joining ", ", " & ", " / " or " + ".
    static const QRegularExpression kMarks(QStringLiteral("(?: \\(\\d+\\))?\\*?(?=$|, | & | / | \\+ )"));
    QString cleaned = name.trimmed();
    cleaned.replace(kMarks, QString());
    return cleaned.trimmed();
}

QString DiscogsMediaType(const QString &format)
{
    static const QRegularExpression kCount(QStringLiteral("^\\d+\\s*x\\s*"));
    QString first = format.section(QLatin1Char(','), 0, 0).trimmed();
    first.remove(kCount);
    return first.trimmed();
}
