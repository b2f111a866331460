/*
 * Reads the id and name of each row in every lookup table into memory, one hash per table, so that
 * readers can replace joins by a hash search.
 */
#include "storage/LookupNames.h"

#include "storage/DatabaseEx.h"

bool CLookupNames::Load(CDatabase &db, const Form &form)
{
    // A reload starts afresh, which ends any reference got from Of. After a failure, the tables
    // read so far stay filled.
    m_tables.clear();
    for (const LookupTable *table : Lookups::All) {
        CStatement stmt = db.Prepare(QStringLiteral("SELECT %1, %2 FROM %3")
                                         .arg(table->IdColumn(), table->NameColumn(), table->Table()));
        if (!stmt.IsValid()) {
            CALYX_REPORT_DAO_ERROR(db.ErrorText());
            return false;
        }
        QHash<qint64, QByteArray> &names = m_tables[table].m_names;
        while (stmt.Next()) {
            int length = 0;
            const char *text = stmt.ColumnUtf8(1, &length);
            // Such a row is left out, and its id then gives an empty name.
            if (!text || !stmt.ColumnIsInteger(0))
                continue;
            names.insert(stmt.ColumnInt(0), form ? form(text, length) : QByteArray(text, length));
        }
        if (stmt.Failed()) {
            CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
            return false;
        }
    }
    return true;
}

const CLookupNames::Table &CLookupNames::Of(const LookupTable &table) const
{
    const auto found = m_tables.constFind(&table);
    // A table that was not loaded gives the shared empty one, so the reference is valid either
    // way.
    return found == m_tables.cend() ? m_empty : *found;
}
