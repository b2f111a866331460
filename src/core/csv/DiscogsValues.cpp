/*
 * Maps the columns of a Discogs collection export to import rules and converts their values to
 * item fields. kColumns ties a header title to a rule id, and DiscogsRules supplies the functions
 * for the ids that start with "discogs:". A rule function gets the item being filled and the
 * cell's text; it returns false only for text that does not fit, while an empty cell passes.
 * Format and Notes both write item.notes, so they go through AddNotesLine, which keeps the format
 * on top.
 */
#include "csv/DiscogsValues.h"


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

// The format "CD, Album" and the note "Signed" give the same two lines, format first, whichever of
// the two columns is read first.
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
    // Cut at the first comma before cleaning: "Alpha (3), Beta" gives "Alpha".
    item.labelName = CleanDiscogsName(value.section(QLatin1Char(','), 0, 0));
    return true;
}

bool Format(MusicItem &item, const QString &value)
{
    // typeName takes just the medium; the whole text goes to the notes so that the rest of it is
    // not lost.
    item.typeName = DiscogsMediaType(value);
    AddNotesLine(item, value.trimmed(), true);
    return true;
}

// Discogs rates 1 to 5; the program grades 0 to 10.
bool Rating(MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    // An empty cell or 0 leaves grade alone instead of failing the row; a 4 becomes grade 8.
    if (text.isEmpty() || text == QLatin1String("0"))
        return true;
    bool ok = false;
    const int rating = text.toInt(&ok);
    if (!ok || rating < 1 || rating > 5)
        return false;
    item.grade = rating * 2;
    return true;
}

bool AllDigits(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        // isDigit also accepts the digits of other scripts, so the second test narrows it to 0 to
        // 9.
        if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7F)
            return false;
    }
    // An empty range does not count as a number, which lets callers skip a length check.
    return from < to;
}

// A year, or a date that starts with one ("1977-05-00"); 0 or empty means unknown.
bool Released(MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const qsizetype yearEnd = dash < 0 ? text.size() : dash;
    const QString rest = text.mid(yearEnd); // "", "-05" or "-05-00"
    // "1977-05-00" splits into "1977" and "-05-00". The rest is checked only for its shape,
    // because month and day are not stored: 00 passes, but "1977-5" fails.
    const bool restFits = rest.isEmpty() || (rest.size() == 3 && AllDigits(rest, 1, 3))
        || (rest.size() == 6 && AllDigits(rest, 1, 3) && rest.at(3) == u'-' && AllDigits(rest, 4, 6));
    if (yearEnd > 4 || !AllDigits(text, 0, yearEnd) || !restFits)
        return false;
    const int year = text.left(yearEnd).toInt();
    if (year != 0)
        item.year = year;
    return true;
}

bool Release(MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true;
    // Only digits may follow the fixed address. The url is also one of the keys the import
    // compares, so the same release always has to give the same text.
    if (!AllDigits(text, 0, text.size()))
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

// index counts in the order of kColumns, so moving a line of that table changes which rule a
// column gets.
QString DiscogsRuleOfColumn(int index)
{
    return index >= 0 && index < int(std::size(kColumns)) ? QLatin1String(kColumns[index][1]) : QString();
}

const QVector<DiscogsRule> &DiscogsRules()
{
    // The ids must match those in kColumns letter for letter, since the two tables are tied only
    // by this text.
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
    static const QLatin1String kJoiners[] = {QLatin1String(", "), QLatin1String(" & "), QLatin1String(" / "),
                                             QLatin1String(" + ")};
    const QString text = name.trimmed();
    QString cleaned;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.size();
        QLatin1String joiner;
        // The nearest joiner ends the name. In "Artist (2), Other*" that is ", " at 10: "Artist"
        // and the joiner are added, start moves to 12, and the last round adds "Other".
        for (const QLatin1String candidate : kJoiners) {
            const qsizetype at = text.indexOf(candidate, start);
            if (at >= 0 && at < end) {
                end = at;
                joiner = candidate;
            }
        }
        QString part = text.mid(start, end - start);
        // The star goes before the number is looked for, so "Name (2)*" loses both.
        if (part.endsWith(QLatin1Char('*')))
            part.chop(1);
        const qsizetype open = part.lastIndexOf(QLatin1String(" ("));
        // The digit test keeps "Name (UK)" whole, and open > 0 keeps a part from being cut down to
        // nothing.
        if (open > 0 && part.endsWith(QLatin1Char(')')) && AllDigits(part, open + 2, part.size() - 1))
            part.truncate(open);
        cleaned += part;
        if (joiner.isEmpty())
            break;
        cleaned += joiner;
        start = end + joiner.size();
    }
    return cleaned.trimmed();
}

QString DiscogsMediaType(const QString &format)
{
    QString first = format.section(QLatin1Char(','), 0, 0).trimmed();
    // A count in front: "2xCD", "10 x File".
    qsizetype i = 0;
    while (i < first.size() && first.at(i).isDigit())
        ++i;
    qsizetype x = i;
    while (x < first.size() && first.at(x) == u' ')
        ++x;
    // For "10 x File" i stops at 2 and x at 3, so " File" is left to trim. A size such as 12" has
    // no x after its digits and keeps them.
    if (i > 0 && x < first.size() && first.at(x) == u'x')
        first = first.mid(x + 1);
    return first.trimmed();
}
