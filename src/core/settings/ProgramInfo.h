#pragma once

#include <QString>

// Product facts and the program's folders.
// Program data (stylesheets, template catalog, demo catalog, manual) lives in GetProgramDir():
// beside the executable in the build tree, ../share/calyx-music/ when installed, or the folder
// named by CALYX_PROGRAM_DIR. Per-user files live in the standard per-user folders, since the
// program folder is read only once installed.
class CProgramInfo
{
public:
    QString m_strVersion = QStringLiteral("1.10");
    QString m_strProductName = QStringLiteral("Calyx Music");
    QString m_strImageDir; // cache of GetImageDir()
    // Brand colours, 0x00BBGGRR: background red 1, green 72, blue 178; text white.
    int m_crBrandBack = 0x00B24801;
    int m_crBrandText = 0x00FFFFFF;
    int m_nTreeGrouping = -1; // FolderKind; set by the catalog document

    // Ends with a slash; empty when the executable's folder cannot be found.
    QString GetProgramDir() const;
    QString GetTemplatesDir() const;
    // The per-user cache folder for the temporary documents (post.xml, print.xml, print.html).
    static QString GetCacheDir();
    QString GetDetailXmlPath() const;
    // The per-user data folder (the user's copy of the demo catalog lives there).
    static QString GetUserDataDir();
    // "ImagePath", read once per instance; ends with a slash.
    QString GetImageDir();
    static QString DefaultImageDir();

    // The Windows version code; always -1 here, so styled buttons are always used.
    int GetWindowsVersion() const { return -1; }
};

// The one instance the whole program shares (tree grouping, brand colours).
extern CProgramInfo theProgramInfo;

// Turns a text into a usable file name in place: removes \ / : * ? " < > | and turns blanks
// into underscores. Always true.
bool MakeSafeFileName(QString &text);
