/*
 * Supplies lookup ids and inserts for filling a catalog without the program's own item handling.
 * RawNames hands out ids while rows are prepared, and InsertRawNames later stores the names in the
 * same order. The ids hold only if the table numbers its rows from 1 in insertion order, since no
 * id is written.
 */
#include "RawInserts.h"

#include "storage/Database.h"

namespace BenchSupport {

const char *const kRawItemColumns =
    "title, artist_id, number, type_id, year, cat_id, subcat_id, value, person_id, "
    "purchasedfrom_id, purchasedate, frontimage, backimage, length, contents, notes, "
    "returndate, loandate, location_id, condition_id, grade, purchaseprice, url, "
    "incollection, language_id, country_id, label_id, labelnumber, studio_id, producer_id, "
    "ad, engineer_id, recordingdate, tourname, conductor_id, orchestra_id, freedbid, barcode, mbid";

qint32 RawNames::Id(const QString &name)
{
    if (name.isEmpty())
        return -1;
    const auto found = ids.constFind(name);
    if (found != ids.constEnd())
        return *found;
    inOrder << name;
    // The name is appended first, so the size is its 1-based position: the first name gets 1, the
    // second 2. A repeated name returns above with its old id.
    return ids[name] = qint32(inOrder.size());
}

bool InsertRawNames(CDatabase &db, const char *table, const char *column, const RawNames &names)
{
    // SQL cannot bind table or column names, so those two go into the text; the names themselves
    // are bound.
    CStatement stmt =
        db.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(table), QLatin1String(column)));
    for (const QString &name : names.inOrder) {
        stmt.Reset();
        stmt.BindText(1, name);
        if (!stmt.Execute())
            return false;
    }
    return true;
}

} // namespace BenchSupport
