#include "musicfolder/FolderImport.h"

#include "import/CatalogKeys.h"
#include "musicbrainz/CoverArt.h"
#include "musicfolder/AlbumGrouping.h"
#include "musicfolder/EmbeddedCover.h"
#include "storage/CoverImageCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

bool IsDuplicate(const CCatalogKeys &keys, const AlbumDraft &draft)
{
    if (keys.HasMbid(draft.item.mbid) || keys.HasArtistAndTitle(draft.item.artistName, draft.item.title))
        return true;
    return std::any_of(draft.tracks.cbegin(), draft.tracks.cend(),
                       [&keys](const TrackItem &track) { return keys.HasAudioFile(track.audioFile); });
}

QString Counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString ProblemList(const QVector<ScanProblem> &problems)
{
    QStringList texts;
    for (const ScanProblem &problem : problems)
        texts << QStringLiteral("%1 (%2)").arg(problem.path, problem.reason);
    return texts.join(QLatin1String(", "));
}

// Copies the covers of the posts as they are saved, and removes them again when the import fails.
class CCoverCopies
{
public:
    CCoverCopies(const QString &imageDir, QString &error) : m_imageDir(imageDir), m_error(error) {}

    bool Copy(const CoverSource &source, MusicItem &item)
    {
        const QString from = source.audioFile.isEmpty() ? source.imageFile : Extract(source.audioFile);
        if (from.isEmpty() && !source.audioFile.isEmpty())
            return false;
        if (from.isEmpty())
            return true;
        const QString name = CopyCoverImage(from, item.title, QStringLiteral("Front"), m_imageDir);
        if (name.isEmpty()) {
            m_error = QStringLiteral("The cover of \"%1\" could not be saved in %2.")
                          .arg(item.title, QDir::toNativeSeparators(m_imageDir));
            return false;
        }
        m_copied << name;
        item.frontImage = name;
        return true;
    }

    void RemoveAll()
    {
        for (const QString &name : std::as_const(m_copied))
            QFile::remove(QDir(m_imageDir).filePath(name));
        m_copied.clear();
    }

private:
    // The embedded picture as a file of its own, to copy from.
    QString Extract(const QString &audioFile)
    {
        const QByteArray image = ReadEmbeddedFrontCover(audioFile);
        const QString format = ImageFormatOf(image);
        const QString path = m_temp.filePath(QStringLiteral("cover.") + format);
        QFile file(path);
        if (format.isEmpty() || !m_temp.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(image) != image.size() || !file.flush()) {
            m_error = QStringLiteral("The cover embedded in %1 could not be read.").arg(QDir::toNativeSeparators(audioFile));
            return QString();
        }
        return path;
    }

    QString m_imageDir;
    QString &m_error;
    QTemporaryDir m_temp;
    QStringList m_copied;
};

} // namespace

ScanOutcome PlanFolderImport(CDatabase *db, const QString &folder, FolderImportPlan &plan, QString &error,
                             const ExportProgress &progress)
{
    plan = FolderImportPlan();
    if (!db) {
        error = QStringLiteral("No catalog is open.");
        return ScanOutcome::Failed;
    }
    CCatalogKeys keys;
    if (!keys.Read(*db, true)) {
        error = QStringLiteral("The catalog could not be read.");
        return ScanOutcome::Failed;
    }
    FolderScan scan;
    const ScanOutcome outcome = ScanMusicFolder(folder, scan, error, progress);
    if (outcome != ScanOutcome::Done)
        return outcome;
    FolderImportPlan built;
    built.root = scan.root;
    built.unreadFiles = scan.unreadFiles;
    built.skippedFolders = scan.skippedFolders;
    for (const AlbumDraft &draft : GroupAlbums(scan)) {
        built.Append(draft.item, draft.tracks, IsDuplicate(keys, draft));
        const QString relative = QDir(scan.root).relativeFilePath(draft.folder);
        built.folders.append(relative == QLatin1String(".") ? QString() : relative);
        built.covers.append({draft.coverTrack, draft.coverImage});
    }
    plan = std::move(built);
    return ScanOutcome::Done;
}

qint64 RunFolderImport(CDatabase *db, const FolderImportPlan &plan, bool includeDuplicates, const QString &imageDir,
                       QString &error, const ExportProgress &progress)
{
    error.clear();
    CCoverCopies covers(imageDir, error);
    const qint64 saved = RunImport(db, plan, includeDuplicates, progress, [&](int index, MusicItem &item) {
        return covers.Copy(plan.covers.value(index), item);
    });
    if (saved < 0)
        covers.RemoveAll();
    return saved;
}

QString FolderImportSummary(const FolderImportPlan &plan, bool withProblems)
{
    QString text = QStringLiteral("%1 new, %2, %3 not read")
                       .arg(Counted(plan.newCount, "album", "albums"), Counted(plan.duplicateCount, "duplicate", "duplicates"),
                            Counted(plan.unreadFiles.size(), "file", "files"));
    if (withProblems && !plan.unreadFiles.isEmpty())
        text += QLatin1String(": ") + ProblemList(plan.unreadFiles);
    if (!plan.skippedFolders.isEmpty()) {
        text += QStringLiteral(", %1 skipped").arg(Counted(plan.skippedFolders.size(), "folder", "folders"));
        if (withProblems)
            text += QLatin1String(": ") + ProblemList(plan.skippedFolders);
    }
    return text;
}
