/*
 * Packs ids into one blob as a sorted array of 32-bit integers and tests membership inside SQL by
 * binary search. ToBlob writes the order and byte layout that the registered function relies on,
 * so the two have to change together.
 */
#include "storage/IdSet.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

qint32 IdAt(const unsigned char *blob, qint64 index)
{
    // Copied byte by byte because the blob need not be aligned for a qint32.
    qint32 id = 0;
    std::memcpy(&id, blob + index * qint64(sizeof(qint32)), sizeof(qint32));
    return id;
}

void InIdsFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto *blob = static_cast<const unsigned char *>(sqlite3_value_blob(argv[1]));
    const qint64 count = sqlite3_value_bytes(argv[1]) / qint64(sizeof(qint32));
    // SQLite gives a null pointer for an empty blob, so an empty set holds no id; a NULL id gives
    // 0 as well, not NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !blob) {
        sqlite3_result_int(context, 0);
        return;
    }
    const qint64 id = sqlite3_value_int64(argv[0]);
    qint64 low = 0;
    qint64 high = count;
    // Finds the first entry not below id: in {3, 7, 9} the search for 7 ends at index 1, a match,
    // and the search for 8 at index 2, where 9 is none.
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (IdAt(blob, middle) < id)
            low = middle + 1;
        else
            high = middle;
    }
    sqlite3_result_int(context, low < count && IdAt(blob, low) == id ? 1 : 0);
}

} // namespace

namespace IdSet {

QByteArray ToBlob(QVector<qint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return QByteArray(reinterpret_cast<const char *>(ids.constData()), ids.size() * qsizetype(sizeof(qint32)));
}

bool Register(sqlite3 *handle)
{
    return sqlite3_create_function(handle, "calyx_in_ids", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &InIdsFunction, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace IdSet
