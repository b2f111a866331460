/*
 * Reads each lookup table's id and name columns into memory and picks the faster storage for each.
 * Load must succeed before Of gives complete tables.
 */
#include "storage/LookupNames.h"

#include "storage/DatabaseEx.h"

#include <algorithm>

bool CLookupNames::Load(CDatabase &db, const Form &form)
{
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
            // A skipped row reads back as an empty name, like an unknown id.
            if (!text || !stmt.ColumnIsInteger(0))
                continue;
            names.insert(stmt.ColumnInt(0), form ? form(text, length) : QByteArray(text, length));
        }
        if (stmt.Failed()) {
            CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
            return false;
        }
        m_tables[table].IndexById();
    }
    return true;
}

// Name tries m_byId first and then m_names, so leaving early keeps every name reachable.
void CLookupNames::Table::IndexById()
{
    qint64 largest = -1;
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
        if (it.key() < 0)
            return;
        largest = std::max(largest, it.key());
    }
    constexpr qint64 kSpare = 1024;
    // Bounds the empty slots: with 10 names the limit is 1064, so a largest id of 1063 is indexed
    // and 1064 stays in the hash.
    if (largest >= 4 * qint64(m_names.size()) + kSpare)
        return;
    m_byId.resize(size_t(largest + 1));
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        m_byId[size_t(it.key())] = *it;
    m_names.clear();
}

const CLookupNames::Table &CLookupNames::Of(const LookupTable &table) const
{
    // Tables are keyed by address, so a copy of a LookupTable finds only the empty table.
    const auto found = m_tables.constFind(&table);
    return found == m_tables.cend() ? m_empty : *found;
}
