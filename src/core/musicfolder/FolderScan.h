#pragma once

#include "musicfolder/AudioFile.h"
#include "output/XmlExport.h"

#include <QHash>
#include <QString>
#include <QVector>

// A file or folder the scan could not take, by its path relative to the scanned folder.
struct ScanProblem
{
    QString path;
    QString reason;
};

// What a folder tree holds for an import.
struct FolderScan
{
    QString root; // absolute, without a trailing slash
    QVector<AudioFileInfo> files; // the audio files read, in path order
    QVector<ScanProblem> unreadFiles;
    QVector<ScanProblem> skippedFolders; // unreadable, or a link back into the tree
    QHash<QString, QString> folderImages; // a folder's cover.*, folder.* or front.* image
};

enum class ScanOutcome { Done, Failed, Cancelled };

// Walks the folder tree (hidden entries left out; a linked folder is followed once, a link that
// leads back to a folder already scanned is listed and skipped) and reads every file of an
// audio format on several threads. progress(done, total) runs on the calling thread about 20
// times a second, total 0 while the tree is being walked; false cancels. Failed, with error,
// when the folder itself cannot be read.
ScanOutcome ScanMusicFolder(const QString &folder, FolderScan &scan, QString &error,
                            const ExportProgress &progress = ExportProgress());
