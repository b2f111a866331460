/*
 * Turns the text of CSV cells into fields of a MusicItem and decides which rule each column of a
 * header gets. MakeRules builds one list: a rule for each item field, bound to the text, decimal,
 * number or date function, then the Discogs rules. A mapping holds indexes into that list, so a
 * column's value reaches the item through the apply function of the rule at its index. The order
 * of the list matters, because DefaultMapping takes the first Discogs id as the end of the plain
 * rules.
 */
#include "csv/ImportRules.h"

#include "csv/DiscogsValues.h"
#include "csv/FieldValues.h"
#include "document/ColumnTable.h"
#include "storage/DecimalText.h"
#include "storage/ItemRowReader.h"

#include <QLocale>

namespace {

// Texts that may run over several lines keep their blanks; other values are trimmed.
bool KeepsBlanks(const char *column)
{
    return qstrcmp(column, "notes") == 0 || qstrcmp(column, "contents") == 0;
}

bool ApplyText(const MusicItemField &field, MusicItem &item, const QString &value)
{
    item.*field.text = KeepsBlanks(field.column) ? value : value.trimmed();
    return true;
}

// A price or value: one whole number in a common form ("12,50", "1.234,50"); a currency sign or
// letters do not fit. "1,234" is read with the user's locale's grouping, as the item dialog does.
bool ApplyDecimal(const MusicItemField &field, MusicItem &item, const QString &value)
{
    const DecimalReading reading = ReadDecimalText(value.trimmed());
    if (reading.kind == DecimalReading::Unreadable)
        return false;
    // A locale may have no group separator, and front() must not be called on an empty string; a
    // null QChar stands for "none".
    const QString group = QLocale().groupSeparator();
    item.*field.text = ResolveDecimalReading(reading, group.isEmpty() ? QChar() : group.front());
    return true;
}

bool IsDecimal(const char *column)
{
    return qstrcmp(column, "value") == 0 || qstrcmp(column, "purchaseprice") == 0;
}

bool ApplyNumber(const MusicItemField &field, MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return true; // the new item's default stays
    const qint32 number = ParseFieldNumber(QLatin1String(field.column), text);
    // The item is written only after this test, so a value that does not fit leaves the field as
    // it was.
    if (number == kNoNumber)
        return false;
    item.*field.number = number;
    return true;
}

bool ApplyDate(const MusicItemField &field, MusicItem &item, const QString &value)
{
    const QString text = value.trimmed();
    // An empty cell counts as a success and leaves the item's date alone; only text that cannot be
    // read as a date is refused.
    if (text.isEmpty())
        return true;
    const QDateTime date = ParseFieldDate(text);
    if (!date.isValid())
        return false;
    item.*field.date = date;
    return true;
}

QVector<ImportRule> MakeRules()
{
    QVector<ImportRule> rules;
    for (const MusicItemField &field : MusicItemFields()) {
        const QString id = QLatin1String(field.column);
        QString title = ColumnTable::BuiltInTitle(id);
        if (title.isEmpty())
            title = id.left(1).toUpper() + id.mid(1); // a field no list column shows ("contents")
        // The decimal test comes before the kind: these columns are also stored through
        // field.text, and ApplyText would accept any text for them.
        const auto apply = IsDecimal(field.column)                ? &ApplyDecimal
            : field.kind == MusicItemField::Text             ? &ApplyText
            : field.kind == MusicItemField::Long             ? &ApplyNumber
                                                             : &ApplyDate;
        // The field description is captured by copy, so the rule does not depend on the loop
        // variable.
        rules.append(ImportRule{id, title, [field, apply](MusicItem &item, const QString &value) {
                                    return apply(field, item, value);
                                }});
    }
    for (const DiscogsRule &rule : DiscogsRules())
        rules.append(ImportRule{QLatin1String(rule.id), QLatin1String(rule.title), rule.apply});
    return rules;
}

} // namespace

const QVector<ImportRule> &ImportRules()
{
    // Built on the first call and not changed afterwards, so indexes and references into the list
    // stay valid while the program runs.
    static const QVector<ImportRule> rules = MakeRules();
    return rules;
}

int FindImportRule(const QString &id)
{
    const QVector<ImportRule> &rules = ImportRules();
    for (int i = 0; i < rules.size(); ++i) {
        if (rules.at(i).id == id)
            return i;
    }
    return -1;
}

bool IsDiscogsHeader(const QStringList &header)
{
    const QStringList &titles = DiscogsHeader();
    // Catalog#, Artist and Title at least, each as the export spells it.
    if (header.size() < 3)
        return false;
    // Only the columns both lists have are compared, with case. Extra columns after the known
    // titles do not stop a match; DefaultMapping gives them -1.
    for (int i = 0; i < header.size() && i < titles.size(); ++i) {
        if (header.at(i) != titles.at(i))
            return false;
    }
    return true;
}

QVector<int> DefaultMapping(const QStringList &header)
{
    QVector<int> mapping;
    if (IsDiscogsHeader(header)) {
        for (int i = 0; i < header.size(); ++i)
            mapping << (i < DiscogsHeader().size() ? FindImportRule(DiscogsRuleOfColumn(i)) : -1);
        return mapping;
    }
    const QVector<ImportRule> &rules = ImportRules();
    for (const QString &title : header) {
        int found = -1;
        for (int i = 0; i < rules.size() && found < 0; ++i) {
            // Without this stop, a header title such as "discogs:artist" would match a Discogs
            // rule by its id.
            if (rules.at(i).id.startsWith(QLatin1String("discogs:")))
                break;
            if (title.compare(rules.at(i).title, Qt::CaseInsensitive) == 0
                || title.compare(rules.at(i).id, Qt::CaseInsensitive) == 0)
                found = i;
        }
        mapping << found;
    }
    return mapping;
}
