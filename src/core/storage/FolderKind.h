#pragma once

#include <QString>
#include <QtGlobal>

// The kind of a folder tree node; also the tree grouping kept in the settings ("CurrentView").
// The stored numbers are part of the settings format: 3, 4 and 5 are unused.
enum FolderKind : int {
    FOLDER_NONE = -1,
    FOLDER_ALL = 0,
    FOLDER_RECYCLEBIN = 1,
    FOLDER_ARTIST = 2,
    FOLDER_GENRE = 6,
    FOLDER_MEDIATYPE = 7,
    FOLDER_LANGUAGE = 8,
    FOLDER_COUNTRY = 9,
};

// What a folder tree node carries: its kind, the lookup row's id (-1 for the root and the
// recycle bin) and the row's name (empty for those two).
struct FolderData
{
    int kind = FOLDER_ALL;
    qint32 id = -1;
    QString name;
};
