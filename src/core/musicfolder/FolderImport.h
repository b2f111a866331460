#pragma once

#include "import/ImportPlan.h"
#include "musicfolder/FolderScan.h"

#include <QString>
#include <QVector>

class CDatabase;

// What importing a folder of music files would do (see ImportPlan.h): one post per album, its
// line the album's place in the folder. An album is a duplicate when the catalog has its
// MusicBrainz id, its artist and title, or one of its files as a track's audio file. Embedded
// covers wait in the plan's files; RunImport copies the covers into the image folder.
struct FolderImportPlan : ImportPlan
{
    QString root;
    QVector<QString> folders; // each post's folder, relative to the root ("" for the root)
    QVector<ScanProblem> unreadFiles;
    QVector<ScanProblem> skippedFolders;
};

// Scans the folder (see ScanMusicFolder) and compares its albums with the catalog. Failed, with
// error, when the folder, the catalog or an embedded cover cannot be read.
ScanOutcome PlanFolderImport(CDatabase *db, const QString &folder, FolderImportPlan &plan, QString &error,
                             const ExportProgress &progress = ExportProgress());

// "5 albums new, 0 duplicates, 1 file not read", then the files not read and the folders
// skipped with their reasons when withProblems.
QString FolderImportSummary(const FolderImportPlan &plan, bool withProblems);
