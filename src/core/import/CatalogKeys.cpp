/*
 * Reads the catalog's identifying texts into sets once, so that each later question about a post
 * is a lookup in memory instead of a query. Stored and asked texts pass through the same folding
 * and key helpers, which is what makes them comparable. Read has to succeed before the answers
 * mean anything, and the sets do not follow later changes to the catalog.
 */
#include "import/CatalogKeys.h"

#include "storage/DatabaseEx.h"

#include <functional>

namespace {

QString Fold(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

QString Key(const QString &artist, const QString &title)
{
    // The separator keeps the parts apart: without it, artist "ab" with title "c" would give the
    // same key as "a" with "bc".
    return Fold(artist) + QChar(0x1F) + Fold(title);
}

QString Key(const QString &artist, const QString &title, const QString &labelNumber)
{
    return Key(artist, title) + QChar(0x1F) + Fold(labelNumber);
}

void InsertFolded(QSet<QString> &set, const QString &text)
{
    // Blank texts are left out here and refused in HasFolded; otherwise one item without a url
    // would match every post without one.
    const QString folded = Fold(text);
    if (!folded.isEmpty())
        set.insert(folded);
}

bool HasFolded(const QSet<QString> &set, const QString &text)
{
    const QString folded = Fold(text);
    return !folded.isEmpty() && set.contains(folded);
}

// Runs the query; false, reported, when the engine refuses it or fails part way.
bool ReadRows(CDatabase &db, const QString &sql, const std::function<void(const CStatement &)> &row)
{
    CStatement stmt = db.Prepare(sql);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db.ErrorText());
        return false;
    }
    while (stmt.Next())
        row(stmt);
    // The loop ends the same way after the last row and after an error, so only this check tells a
    // complete read from a partial one.
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    return true;
}

} // namespace

// Starts from empty sets, so a repeated call does not mix two catalogs. After a failure the sets
// may hold part of the keys.
bool CCatalogKeys::Read(CDatabase &db, bool withAudioFiles)
{
    *this = CCatalogKeys();
    return ReadItems(db) && (!withAudioFiles || ReadAudioFiles(db));
}

bool CCatalogKeys::ReadItems(CDatabase &db)
{
    // The left join keeps items that have no artist row, whose urls and ids must still count.
    return ReadRows(db,
                    QStringLiteral("SELECT a.artist_name, music.title, music.labelnumber, music.url, music.mbid "
                                   "FROM music LEFT JOIN music_artists AS a ON music.artist_id = a.artist_id "
                                   "WHERE music.deleted = 0"),
                    [this](const CStatement &stmt) {
                        const QString artist = stmt.ColumnText(0);
                        const QString title = stmt.ColumnText(1);
                        m_artistTitles.insert(Key(artist, title));
                        m_artistTitleNumbers.insert(Key(artist, title, stmt.ColumnText(2)));
                        InsertFolded(m_urls, stmt.ColumnText(3));
                        InsertFolded(m_mbids, stmt.ColumnText(4));
                    });
}

bool CCatalogKeys::ReadAudioFiles(CDatabase &db)
{
    return ReadRows(db,
                    QStringLiteral("SELECT tracks.audiofile FROM tracks INNER JOIN music "
                                   "ON tracks.music_id = music.music_id "
                                   "WHERE music.deleted = 0 AND tracks.audiofile <> ''"),
                    [this](const CStatement &stmt) { m_audioFiles.insert(stmt.ColumnText(0)); });
}

bool CCatalogKeys::HasUrl(const QString &url) const
{
    return HasFolded(m_urls, url);
}

bool CCatalogKeys::HasMbid(const QString &mbid) const
{
    return HasFolded(m_mbids, mbid);
}

bool CCatalogKeys::HasArtistAndTitle(const QString &artist, const QString &title) const
{
    return m_artistTitles.contains(Key(artist, title));
}

bool CCatalogKeys::HasArtistTitleAndNumber(const QString &artist, const QString &title,
                                           const QString &labelNumber) const
{
    return m_artistTitleNumbers.contains(Key(artist, title, labelNumber));
}
