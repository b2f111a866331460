/*
 * Sets chosen fields to the same values on many posts. A static table says which fields may be
 * changed, how their text is read and which column is written. CheckItemChange tests a change
 * against it without a database; ApplyItemChange repeats that test, then resolves lookup names,
 * builds one UPDATE and runs it for each id, all in one transaction. The error pointer is written
 * without a null test, so callers have to pass one.
 */
#include "storage/ItemChange.h"

#include "storage/CatalogDate.h"
#include "storage/Database.h"
#include "storage/LookupCache.h"

#include <QStringList>
#include <QVariant>

namespace {

// Blanks around the word and its case do not matter, so " Yes " gives 1. On false, value keeps
// what it held.
bool ReadYesNo(const QString &text, qint64 &value)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("1") || word == QLatin1String("yes") || word == QLatin1String("true"))
        value = 1;
    else if (word == QLatin1String("0") || word == QLatin1String("no") || word == QLatin1String("false"))
        value = 0;
    else
        return false;
    return true;
}

// The value bound for the field, or a message naming the field; lookups are resolved later.
bool ReadValue(const ChangeableField &field, const QString &text, QVariant &value, QString *error)
{
    const QString label = QLatin1String(field.label);
    switch (field.kind) {
    case ChangeableField::Lookup:
        // Only the artist is required; an empty text for another lookup passes and is resolved as
        // an empty name.
        if (field.table == &Lookups::Artists && text.trimmed().isEmpty()) {
            *error = QStringLiteral("%1 must not be empty.").arg(label);
            return false;
        }
        // The text only stands in here: ApplyItemChange replaces it with the id of the lookup row.
        value = text;
        return true;
    case ChangeableField::YesNo: {
        qint64 flag = 0;
        if (!ReadYesNo(text, flag)) {
            *error = QStringLiteral("%1: \"%2\" is neither yes nor no.").arg(label, text);
            return false;
        }
        value = flag;
        return true;
    }
    case ChangeableField::Grade: {
        bool ok = false;
        const int grade = text.trimmed().toInt(&ok);
        // toInt gives 0 for unreadable text, which is also a valid grade, so ok has to be tested
        // along with the range.
        if (!ok || grade < 0 || grade > 10) {
            *error = QStringLiteral("%1: \"%2\" is not a grade from 0 to 10.").arg(label, text);
            return false;
        }
        value = qint64(grade);
        return true;
    }
    case ChangeableField::Date: {
        if (text.trimmed().isEmpty()) {
            // An empty date is stored as the catalog's zero date, not as NULL.
            value = CatalogDate::ToStorage(CatalogDate::Zero());
            return true;
        }
        const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
        // fromString also rejects days that do not exist, such as 2023-02-30.
        if (!day.isValid()) {
            *error = QStringLiteral("%1: \"%2\" is not a date. Please enter a date such as 2024-12-31.").arg(label, text);
            return false;
        }
        value = CatalogDate::ToStorage(QDateTime(day, QTime(0, 0)));
        return true;
    }
    case ChangeableField::AppendedText:
        value = text;
        return true;
    }
    // Each Kind returns from within the switch, so only a value outside the enum gets here.
    return false;
}

} // namespace

// The first name in a row is the one a change refers to, the last the column of `music` that is
// written; they differ for lookups, where artist_name is given and artist_id is stored. The list
// is built once and lives until the program ends, so pointers to its entries stay valid.
const QVector<ChangeableField> &ChangeableFields()
{
    static const QVector<ChangeableField> fields = {
        {"artist_name", "Artist", ChangeableField::Lookup, &Lookups::Artists, "artist_id"},
        {"cat_name", "Genre", ChangeableField::Lookup, &Lookups::Categories, "cat_id"},
        {"subcat_name", "Subcategory", ChangeableField::Lookup, &Lookups::Subcategories, "subcat_id"},
        {"type_name", "Media Type", ChangeableField::Lookup, &Lookups::Types, "type_id"},
        {"label_name", "Label", ChangeableField::Lookup, &Lookups::Labels, "label_id"},
        {"location_name", "Location", ChangeableField::Lookup, &Lookups::Locations, "location_id"},
        {"condition_name", "Condition", ChangeableField::Lookup, &Lookups::Conditions, "condition_id"},
        {"language_name", "Language", ChangeableField::Lookup, &Lookups::Languages, "language_id"},
        {"country_name", "Country", ChangeableField::Lookup, &Lookups::Countries, "country_id"},
        {"incollection", "In Collection", ChangeableField::YesNo, nullptr, "incollection"},
        {"grade", "Grade", ChangeableField::Grade, nullptr, "grade"},
        {"purchasedfrom_name", "Purchased From", ChangeableField::Lookup, &Lookups::PurchasedFrom, "purchasedfrom_id"},
        {"purchasedate", "Purchase Date", ChangeableField::Date, nullptr, "purchasedate"},
        {"notes", "Notes", ChangeableField::AppendedText, nullptr, "notes"},
    };
    return fields;
}

// The match is exact, including case. This lookup is what keeps a caller's text out of the SQL:
// ApplyItemChange uses the entry's own stored name, not the name passed in.
const ChangeableField *FindChangeableField(const QString &column)
{
    for (const ChangeableField &field : ChangeableFields()) {
        if (column == QLatin1String(field.column))
            return &field;
    }
    return nullptr;
}

// Stops at the first field that fails, so error names just that one. The values read are dropped,
// as only the verdict matters here, and a change without fields passes.
bool CheckItemChange(const ItemChange &change, QString *error)
{
    for (const auto &entry : change.fields) {
        const ChangeableField *field = FindChangeableField(entry.first);
        if (!field) {
            *error = QStringLiteral("%1 cannot be changed on many posts at once.").arg(entry.first);
            return false;
        }
        QVariant value;
        if (!ReadValue(*field, entry.second, value, error))
            return false;
    }
    return true;
}

qint64 ApplyItemChange(CDatabase *db, const QVector<qint32> &ids, const ItemChange &change, QString *error)
{
    if (!db || !CheckItemChange(change, error))
        return -1;
    if (change.fields.isEmpty() || ids.isEmpty())
        return 0;
    // Opened before the lookups are resolved, so that names created for this change are undone too
    // when a later step fails.
    CTransaction transaction(*db);
    if (!transaction.IsActive()) {
        *error = db->ErrorText();
        return -1;
    }
    // The SQL names only the program's own columns; every value is bound.
    QStringList assignments;
    QVector<QVariant> values;
    CLookupCache lookups;
    for (const auto &entry : change.fields) {
        // CheckItemChange has already found each column and read each value, so the pointer is not
        // null and ReadValue succeeds this time.
        const ChangeableField &field = *FindChangeableField(entry.first);
        QVariant value;
        ReadValue(field, entry.second, value, error);
        const QString stored = QLatin1String(field.stored);
        if (field.kind == ChangeableField::Lookup) {
            // Trimmed before the search, so "Rock " and "Rock" refer to the same lookup row.
            const QString name = entry.second.trimmed();
            const CResult<qint32> id = lookups.FindOrCreate(db, *field.table, name);
            if (!id.IsOk()) {
                *error = QStringLiteral("%1: \"%2\" could not be stored: %3").arg(QLatin1String(field.label), name,
                                                                                   id.Error());
                return -1;
            }
            value = qint64(id.Value());
        }
        if (field.kind == ChangeableField::AppendedText) {
            if (entry.second.isEmpty())
                continue; // nothing to append
            // The text stands in both branches, so the assignment has two placeholders and the
            // value is added twice below. Appending "b" to "a" gives the two lines "a" and "b";
            // empty notes become "b" without a leading line break.
            assignments << QStringLiteral("%1 = CASE WHEN %1 = '' THEN ? ELSE %1 || char(10) || ? END").arg(stored);
            values << value << value;
        } else {
            assignments << stored + QStringLiteral(" = ?");
            values << value;
        }
    }
    // Gets here only when each field was an empty note, as the other kinds add an assignment. No
    // lookup row was created in that case, so leaving without a commit loses nothing.
    if (assignments.isEmpty())
        return 0;
    CStatement update =
        db->Prepare(QStringLiteral("UPDATE music SET %1 WHERE music_id = ?").arg(assignments.join(QStringLiteral(", "))));
    if (!update.IsValid()) {
        *error = db->ErrorText();
        return -1;
    }
    qint64 changed = 0;
    for (const qint32 id : ids) {
        // Placeholders count from 1 and follow the order of values, with the id last: a grade and
        // a note make three values, so the id is bound at 4. The ids should be distinct, since a
        // repeated one gets its note appended again.
        for (int i = 0; i < values.size(); ++i)
            update.BindValue(i + 1, values.at(i));
        update.BindInt(int(values.size()) + 1, id);
        if (!update.Execute()) {
            *error = db->ErrorText();
            return -1;
        }
        changed += db->Changes();
    }
    if (!transaction.Commit()) {
        *error = db->ErrorText();
        return -1;
    }
    return changed;
}
