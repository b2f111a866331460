/*
 * Works out which posts an import would add and then writes them as a unit. CDuplicateKeys loads
 * the catalog's keys, AddToPlan uses them or a ready verdict to fill the plan, and RunImport
 * passes the chosen posts to a CImportWriter: Begin, one Save per post, then Commit. Database rows
 * are covered by the transaction, but cover files are not, so the writer tracks each copy and
 * deletes it when it is destroyed without a successful Commit.
 */
#include "import/ImportPlan.h"

#include "storage/CoverImageCopy.h"
#include "storage/DatabaseEx.h"
#include "storage/LookupCache.h"
#include "storage/MusicRecord.h"
#include "storage/RowWriter.h"
#include "storage/TrackRecord.h"
#include "support/MessageSink.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

QString Fold(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

QString NameKey(const QString &artist, const QString &title)
{
    return Fold(artist) + QChar(0x1F) + Fold(title);
}

QString NameKey(const QString &artist, const QString &title, const QString &labelNumber)
{
    return NameKey(artist, title) + QChar(0x1F) + Fold(labelNumber);
}

bool ContainsFolded(const QSet<QString> &set, const QString &text)
{
    const QString folded = Fold(text);
    // A blank text identifies nothing, so it never counts as a match.
    return !folded.isEmpty() && set.contains(folded);
}

// The covers copied so far, removed again unless the import is kept.
class CCopiedCovers final
{
public:
    explicit CCopiedCovers(const QString &imageDir) : m_dir(imageDir) {}
    // Runs on every way out of an import, so early returns need no cleanup of their own. After
    // Keep the list is empty and nothing is deleted.
    ~CCopiedCovers()
    {
        for (const QString &path : std::as_const(m_paths))
            QFile::remove(path);
    }
    CCopiedCovers(const CCopiedCovers &) = delete;
    CCopiedCovers &operator=(const CCopiedCovers &) = delete;

    // The stored name of the copy, or empty (reported) when it cannot be made.
    QString Copy(const QString &source, const QString &title, const QString &side)
    {
        const QString name = CopyCoverImage(source, title, side, m_dir.path());
        if (name.isEmpty())
            MessageSink().ShowMessage(MessageKind::Error, QStringLiteral("The cover %1 could not be copied into the image folder %2.")
                                                  .arg(QDir::toNativeSeparators(source),
                                                       QDir::toNativeSeparators(m_dir.absolutePath())));
        else
            m_paths << m_dir.filePath(name);
        return name;
    }
    void Keep() { m_paths.clear(); }

private:
    QDir m_dir;
    QStringList m_paths;
};

} // namespace

bool CDuplicateKeys::Read(CDatabase &db, bool withAudioFiles)
{
    CStatement stmt = db.Prepare(QStringLiteral(
        "SELECT a.artist_name, music.title, music.labelnumber, music.url, music.mbid FROM music "
        "LEFT JOIN music_artists AS a ON music.artist_id = a.artist_id WHERE music.deleted = 0"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db.ErrorText());
        return false;
    }
    while (stmt.Next()) {
        // The numbers are positions in the select list above and must change with it.
        for (const auto &[set, column] : {std::pair{&m_urls, 3}, std::pair{&m_mbids, 4}}) {
            const QString folded = Fold(stmt.ColumnText(column));
            if (!folded.isEmpty())
                set->insert(folded);
        }
        m_names.insert(NameKey(stmt.ColumnText(0), stmt.ColumnText(1), stmt.ColumnText(2)));
        m_artistTitles.insert(NameKey(stmt.ColumnText(0), stmt.ColumnText(1)));
    }
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    return !withAudioFiles || ReadAudioFiles(db);
}

bool CDuplicateKeys::ReadAudioFiles(CDatabase &db)
{
    CStatement stmt = db.Prepare(QStringLiteral(
        "SELECT tracks.audiofile FROM tracks INNER JOIN music ON tracks.music_id = music.music_id "
        "WHERE music.deleted = 0 AND tracks.audiofile <> ''"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db.ErrorText());
        return false;
    }
    while (stmt.Next())
        m_audioFiles.insert(stmt.ColumnText(0));
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    return true;
}

bool CDuplicateKeys::Contains(const MusicItem &item) const
{
    // A matching url is enough, whatever the names say. Without one, the label number must agree
    // too, so another pressing with a different number counts as new.
    return ContainsFolded(m_urls, item.url) || m_names.contains(NameKey(item.artistName, item.title, item.labelNumber));
}

bool CDuplicateKeys::ContainsAlbum(const MusicItem &item, const CTrackArray &tracks) const
{
    if (ContainsFolded(m_mbids, item.mbid) || m_artistTitles.contains(NameKey(item.artistName, item.title)))
        return true;
    // Matches only if Read was called with withAudioFiles, as the set is empty otherwise. Tracks
    // without a file never match, because the query leaves out empty paths.
    return std::any_of(tracks.cbegin(), tracks.cend(),
                       [this](const TrackItem &track) { return m_audioFiles.contains(track.audioFile); });
}

namespace {

// Appends a value to a list kept per item only once some item has one.
template <class List, class Value>
void AppendPerItem(List &list, qsizetype itemCount, const Value &value)
{
    // Keeps the list empty until some item has a value, then pads it so that its indexes match the
    // items. If the third item is the first with a cover, the list is resized to 2 and the cover
    // lands at index 2. From then on empty values are appended as well.
    if (value.isEmpty() && list.isEmpty())
        return;
    list.resize(itemCount - 1);
    list.append(value);
}

} // namespace

// The keys are not extended here, so a post is compared with the catalog, not with posts already
// in the plan.
void AddToPlan(ImportPlan &plan, const CDuplicateKeys &keys, const MusicItem &item, int line, const CTrackArray &tracks,
               const QString &cover, const QString &backCover)
{
    AddToPlan(plan, keys.Contains(item), item, line, tracks, cover, backCover);
}

void AddToPlan(ImportPlan &plan, bool duplicate, const MusicItem &item, int line, const CTrackArray &tracks,
               const QString &cover, const QString &backCover)
{
    // Comes before the per-item lists, which rely on the item count including this post.
    plan.items.append(item);
    plan.lines.append(line);
    plan.duplicate.append(duplicate);
    AppendPerItem(plan.tracks, plan.items.size(), tracks);
    AppendPerItem(plan.covers, plan.items.size(), cover);
    AppendPerItem(plan.backCovers, plan.items.size(), backCover);
    ++(duplicate ? plan.duplicateCount : plan.newCount);
}

// Everything that lasts for one import. The lookup cache is shared by all its posts and tracks,
// and destroying the state also removes the covers that were not kept.
struct CImportWriter::State
{
    State(CDatabase &db, const QString &imageDir) : transaction(db), covers(imageDir) {}
    CTransaction transaction;
    const CMusicRecord record;
    const CTrackRecord trackRecord;
    CLookupCache lookups;
    CCopiedCovers covers;
};

CImportWriter::CImportWriter(CDatabase &db, const QString &imageDir)
    : m_db(db), m_state(std::make_unique<State>(db, imageDir))
{
}

// Defined here because the unique_ptr can delete State only where its definition is known.
CImportWriter::~CImportWriter() = default;

bool CImportWriter::Begin()
{
    return BeginWrite(m_state->transaction, m_db);
}

bool CImportWriter::Save(const MusicItem &post, const CTrackArray &tracks, const QString &cover,
                         const QString &backCover)
{
    // Points at the caller's post until a cover has to be named, so a post without covers is not
    // copied.
    const MusicItem *item = &post;
    MusicItem withCovers;
    const struct
    {
        QString source;
        const char *side;
        QString MusicItem::*field;
    } images[] = {{cover, "Front", &MusicItem::frontImage}, {backCover, "Back", &MusicItem::backImage}};
    for (const auto &image : images) {
        if (image.source.isEmpty())
            continue;
        // Copies the post only for the first cover. For the second, the copy already holds the
        // front image's name, which must survive.
        if (item != &withCovers)
            withCovers = *item;
        // The file is copied before the item is saved, because the row stores the name given to
        // the copy.
        withCovers.*image.field = m_state->covers.Copy(image.source, item->title, QLatin1String(image.side));
        if ((withCovers.*image.field).isEmpty())
            return false;
        item = &withCovers;
    }
    const qint32 id = m_state->record.SaveItem(&m_db, *item, -1, m_state->lookups);
    if (id == -1)
        return false;
    // Each track is taken by value since it needs the id that the new item has just received.
    for (TrackItem track : tracks) {
        track.musicId = id;
        if (m_state->trackRecord.SaveTrack(&m_db, track, -1, m_state->lookups) == -1)
            return false;
    }
    return true;
}

bool CImportWriter::Commit()
{
    if (!CommitWrite(m_state->transaction, m_db))
        return false;
    // Only after the commit succeeded: if it fails, the destructor must still remove the files.
    m_state->covers.Keep();
    return true;
}

qint64 RunImport(CDatabase *db, const ImportPlan &plan, bool includeDuplicates, const QString &imageDir,
                 const ExportProgress &progress)
{
    if (!db)
        return -1;
    const qint64 total = includeDuplicates ? plan.items.size() : plan.newCount;
    // Asked before the writer exists, so cancelling here starts no transaction.
    if (progress && !progress(0, total))
        return -1;
    CImportWriter writer(*db, imageDir);
    if (!writer.Begin())
        return -1;
    qint64 saved = 0;
    for (int i = 0; i < plan.items.size(); ++i) {
        if (plan.duplicate.at(i) && !includeDuplicates)
            continue;
        // The track and cover lists may be empty, and value() then gives an empty default where
        // at() would be out of range.
        if (!writer.Save(plan.items.at(i), plan.tracks.value(i), plan.covers.value(i), plan.backCovers.value(i)))
            return -1;
        ++saved;
        // Counts saved posts, not skipped ones. With 450 to save, progress is called at 0, 200,
        // 400 and finally 450.
        if (progress && saved % kImportProgressStep == 0 && !progress(saved, total))
            return -1;
    }
    // The last chance to cancel, as nothing has been committed yet.
    if (progress && !progress(saved, total))
        return -1;
    if (!writer.Commit())
        return -1;
    return saved;
}
