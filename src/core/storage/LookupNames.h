#pragma once

#include "storage/Lookups.h"

#include <QByteArray>
#include <QHash>
#include <functional>
#include <vector>

class CDatabase;

// Every lookup table's names by id, read once. A reader of many rows that takes the names from
// here, rather than from a join per lookup and row, spares the engine most of its work.
class CLookupNames final
{
public:
    // The form each name is kept in, from the engine's UTF-8 bytes (the bytes themselves unless
    // given): a writer can keep its encoded form and spend nothing per row.
    using Form = std::function<QByteArray(const char *utf8, int length)>;

    // False (and reported) when a table cannot be read.
    bool Load(CDatabase &db, const Form &form = Form());
    // One table's names by id, for a reader that looks up many rows of the same table.
    class Table final
    {
    public:
        // The name of the value with this id in its form; empty when there is none, as the join
        // gives NULL for an id that names no row.
        const QByteArray &Name(qint64 id) const
        {
            if (quint64(id) < quint64(m_byId.size()))
                return m_byId[size_t(id)];
            const auto name = m_names.constFind(id);
            return name == m_names.cend() ? m_none : *name;
        }

    private:
        friend class CLookupNames;
        // The names move to a table indexed by id when the ids are about as many as the names,
        // as they are unless most values were removed: a look-up per field of every row then
        // reads one place instead of searching.
        void IndexById();
        QHash<qint64, QByteArray> m_names;
        std::vector<QByteArray> m_byId; // empty (none) where no value has the id
        QByteArray m_none;
    };
    // Empty until loaded.
    const Table &Of(const LookupTable &table) const;

private:
    QHash<const LookupTable *, Table> m_tables;
    Table m_empty;
};
