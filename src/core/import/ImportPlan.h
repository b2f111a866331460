#pragma once

#include "output/XmlExport.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QSet>
#include <QStringList>
#include <QVector>
#include <memory>

class CDatabase;
class QTemporaryDir;

// What an import would do, worked out before anything is written: the posts, where the file has
// each, and whether the catalog already has it.
struct ImportPlan
{
    QVector<MusicItem> items;
    QVector<int> lines; // where the file has each item: its line, or its place among the file's posts
    QVector<bool> duplicate;
    QVector<CTrackArray> tracks; // per item, or empty when the file has no tracks
    // Per item, files copied into the image folder on commit (front and back); empty for none.
    QStringList covers;
    QStringList backCovers;
    int newCount = 0;
    int duplicateCount = 0;
    // Where an archive was unpacked (its covers), kept as long as the plan.
    std::shared_ptr<QTemporaryDir> files;
};

// The catalog's items as the duplicate rules see them (items in the recycle bin do not count;
// texts ignore case and surrounding blanks). A post from a file is a duplicate when the catalog
// has the same url, or the same artist, title and label number. An album from audio files is one
// when the catalog has its MusicBrainz id, its artist and title, or one of its files as a track's
// audio file (read only when asked).
class CDuplicateKeys final
{
public:
    // False (reported) when the catalog cannot be read.
    bool Read(CDatabase &db, bool withAudioFiles = false);
    bool Contains(const MusicItem &item) const;
    bool ContainsAlbum(const MusicItem &item, const CTrackArray &tracks) const;

private:
    bool ReadAudioFiles(CDatabase &db);

    QSet<QString> m_urls;
    QSet<QString> m_names;
    QSet<QString> m_mbids;
    QSet<QString> m_artistTitles;
    QSet<QString> m_audioFiles;
};

// Appends a post to the plan, marked as a duplicate when the catalog has it (by the rule for a
// post from a file) or as told.
void AddToPlan(ImportPlan &plan, const CDuplicateKeys &keys, const MusicItem &item, int line,
               const CTrackArray &tracks = {}, const QString &cover = QString(),
               const QString &backCover = QString());
void AddToPlan(ImportPlan &plan, bool duplicate, const MusicItem &item, int line, const CTrackArray &tracks = {},
               const QString &cover = QString(), const QString &backCover = QString());

// How many posts are saved between two calls of an import's progress.
inline constexpr qint64 kImportProgressStep = 200;

// Saves posts one at a time into one transaction, as RunImport does, for an import that makes its
// posts as it goes. Nothing is kept (no cover copy either) unless Commit succeeds.
class CImportWriter final
{
public:
    CImportWriter(CDatabase &db, const QString &imageDir);
    ~CImportWriter();
    CImportWriter(const CImportWriter &) = delete;
    CImportWriter &operator=(const CImportWriter &) = delete;

    bool Begin();
    // False (reported) when the engine refuses or a cover cannot be copied.
    bool Save(const MusicItem &item, const CTrackArray &tracks = {}, const QString &cover = QString(),
              const QString &backCover = QString());
    bool Commit();

private:
    struct State;
    CDatabase &m_db;
    std::unique_ptr<State> m_state;
};

// Saves the new posts of the plan (the duplicates too with includeDuplicates) with their tracks
// in one transaction, the lookup values through find-or-create, and copies their covers into
// imageDir. The number of posts saved; -1 when the engine refuses or a cover cannot be copied
// (reported) or progress cancels: nothing is then stored and no cover is left behind.
qint64 RunImport(CDatabase *db, const ImportPlan &plan, bool includeDuplicates, const QString &imageDir,
                 const ExportProgress &progress = ExportProgress());
