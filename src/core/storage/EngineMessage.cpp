/*
 * Turns a failed call on an SQLite connection into one sentence for the user. For picks the
 * sentence by the connection's latest error code, and IsDamage judges a bare result code by the
 * same mask. The code, and the message when no text is given, are read from the handle, so For has
 * to run before another call on that handle replaces them.
 */
#include "storage/EngineMessage.h"

#include "storage/Database.h"

#include <sqlite3.h>

namespace {

QString CatalogName(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_db_filename(handle, "main"));
}

} // namespace

namespace EngineMessage {

QString For(sqlite3 *handle, const char *text, bool damaged)
{
    const QString engine = QString::fromUtf8(text ? text : sqlite3_errmsg(handle)).left(255);
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (sqlite3_extended_errcode(handle) & 0xff) {
    case SQLITE_BUSY:
        // Both values go in through one arg call, so a "%2" within the file name is not taken for
        // the placeholder.
        return QStringLiteral("The catalog %1 is in use by another program (%2). Nothing was changed; try again "
                              "when that program has finished.")
            .arg(CatalogName(handle), engine);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return CDatabase::DamagedText(CatalogName(handle), engine);
    case SQLITE_FULL:
        return QStringLiteral("The catalog %1 could not be written: the disk is full (%2). Nothing was changed.")
            .arg(CatalogName(handle), engine);
    case SQLITE_IOERR:
        return QStringLiteral("The catalog %1 could not be read or written (%2). Nothing was changed.")
            .arg(CatalogName(handle), engine);
    case SQLITE_READONLY:
        return damaged ? QStringLiteral("The catalog %1 is damaged and open for reading only; restore it from a "
                                        "backup.")
                             .arg(CatalogName(handle))
                       : QStringLiteral("The catalog %1 is read-only.").arg(CatalogName(handle));
    default:
        return engine;
    }
}

bool IsDamage(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

} // namespace EngineMessage
