#pragma once

#include "import/ImportPlan.h"
#include "musicfolder/FolderScan.h"

#include <QString>
#include <QVector>

class CDatabase;

// Where a post's front cover comes from: an audio file's embedded picture or an image file.
struct CoverSource
{
    QString audioFile;
    QString imageFile;
};

// What importing a folder of music files would do (see ImportPlan.h): one post per album. An
// album is a duplicate when the catalog has its MusicBrainz id, its artist and title, or one of
// its files as a track's audio file.
struct FolderImportPlan : ImportPlan
{
    QString root;
    QVector<QString> folders; // each post's folder, relative to the root ("" for the root)
    QVector<CoverSource> covers; // each post's
    QVector<ScanProblem> unreadFiles;
    QVector<ScanProblem> skippedFolders;
};

// Scans the folder (see ScanMusicFolder) and compares its albums with the catalog. Failed, with
// error, when the folder or the catalog cannot be read.
ScanOutcome PlanFolderImport(CDatabase *db, const QString &folder, FolderImportPlan &plan, QString &error,
                             const ExportProgress &progress = ExportProgress());

// Imports the plan as RunImport does, each post's front cover copied into imageDir under the
// program's cover name as it is saved. -1 when nothing was imported: error says why when a
// cover could not be copied (the engine's failures are reported as usual); copied covers are
// then removed again.
qint64 RunFolderImport(CDatabase *db, const FolderImportPlan &plan, bool includeDuplicates, const QString &imageDir,
                       QString &error, const ExportProgress &progress = ExportProgress());

// "5 albums new, 0 duplicates, 1 file not read", then the files not read and the folders
// skipped with their reasons when withProblems.
QString FolderImportSummary(const FolderImportPlan &plan, bool withProblems);
