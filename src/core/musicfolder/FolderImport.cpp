/*
 * Turns a music folder into an import plan and words the summary of one. PlanFolderImport reads
 * the catalog's duplicate keys, scans the folder, groups the files into drafts and adds each to
 * the plan with its cover, writing embedded covers to a temporary folder that the plan holds. The
 * plan is built aside and handed over only at the end, so a run that fails or is cancelled leaves
 * the caller an empty one.
 */
#include "musicfolder/FolderImport.h"

#include "musicbrainz/CoverArt.h"
#include "musicfolder/AlbumGrouping.h"
#include "musicfolder/EmbeddedCover.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

QString Counted(qsizetype count, const char *one, const char *many)
{
    // Only a count of 1 takes the singular, so 0 reads "0 files".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString ProblemList(const QVector<ScanProblem> &problems)
{
    QStringList texts;
    for (const ScanProblem &problem : problems)
        texts << QStringLiteral("%1 (%2)").arg(problem.path, problem.reason);
    return texts.join(QLatin1String(", "));
}

// The cover embedded in the audio file as a file of its own in the plan's files, to copy from.
QString ExtractCover(const QString &audioFile, int post, QTemporaryDir &files, QString &error)
{
    // Reads the whole picture; the scan looked only at its first bytes to tell the format.
    const QByteArray image = ReadEmbeddedFrontCover(audioFile);
    const QString format = ImageFormatOf(image);
    QFile file(files.filePath(QStringLiteral("cover-%1.%2").arg(post).arg(format)));
    // The format is tested first, so no file is created for data that is not a known image. The
    // flush brings a failed write, such as on a full disk, to light here, while errorString() can
    // still tell the reason.
    if (format.isEmpty() || !files.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(image) != image.size() || !file.flush()) {
        error = QStringLiteral("The cover embedded in %1 could not be read: %2")
                    .arg(QDir::toNativeSeparators(audioFile), format.isEmpty() ? QStringLiteral("not an image")
                                                                                : file.errorString());
        return QString();
    }
    return file.fileName();
}

} // namespace

ScanOutcome PlanFolderImport(CDatabase *db, const QString &folder, FolderImportPlan &plan, QString &error,
                             const ExportProgress &progress)
{
    plan = FolderImportPlan();
    if (!db) {
        error = QStringLiteral("No catalog is open.");
        return ScanOutcome::Failed;
    }
    CDuplicateKeys keys;
    // Read ahead of the scan, so that an unreadable catalog ends the call before the folder is
    // walked.
    if (!keys.Read(*db, true)) {
        error = QStringLiteral("The catalog could not be read.");
        return ScanOutcome::Failed;
    }
    FolderScan scan;
    const ScanOutcome outcome = ScanMusicFolder(folder, scan, error, progress);
    // Any outcome but Done goes back to the caller unchanged, with the error as the scan left it.
    if (outcome != ScanOutcome::Done)
        return outcome;
    FolderImportPlan built;
    built.root = scan.root;
    built.unreadFiles = scan.unreadFiles;
    built.skippedFolders = scan.skippedFolders;
    // QTemporaryDir deletes its folder when it is destroyed. Shared ownership keeps the extracted
    // covers on disk for as long as a copy of the plan still holds it.
    built.files = std::make_shared<QTemporaryDir>();
    for (const AlbumDraft &draft : GroupAlbums(scan)) {
        // Posts are numbered from 1; the number also keeps the names of the extracted cover files
        // apart.
        const int post = int(built.items.size()) + 1;
        QString cover = draft.coverImage;
        if (!draft.coverTrack.isEmpty()) {
            cover = ExtractCover(draft.coverTrack, post, *built.files, error);
            // One cover that cannot be extracted fails the whole plan, and the covers written so
            // far go with the local plan.
            if (cover.isEmpty())
                return ScanOutcome::Failed;
        }
        AddToPlan(built, keys.ContainsAlbum(draft.item, draft.tracks), draft.item, post, draft.tracks, cover);
        const QString relative = QDir(scan.root).relativeFilePath(draft.folder);
        // Gets one entry for every draft, in draft order. The root itself comes out as "." and is
        // stored as an empty string.
        built.folders.append(relative == QLatin1String(".") ? QString() : relative);
    }
    plan = std::move(built);
    return ScanOutcome::Done;
}

QString FolderImportSummary(const FolderImportPlan &plan, bool withProblems)
{
    // Reads like "2 albums new, 1 duplicate, 0 files not read". These three counts appear even
    // when 0, whereas skipped folders are mentioned only if there are some.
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
