#pragma once

#include <QIcon>

// The icons of the toolbar and the menus. Each comes from the desktop's icon theme when the theme
// has a fitting one, so it matches the rest of the desktop (light or dark); otherwise from the
// program's own SVG, drawn in mid tones with dark outlines so it reads on either background.
enum class CommandIcon
{
    NewPost,
    EditPost,
    DeletePost,
    Print,
    Search,
    Lists,
    Folders,
    ListItem,
    OpenDatabase,
    CompactDatabase,
    ExportXml,
    ExportHtml,
    Exit,
    CdDrives,
    EmailSupport,
    Website,
    HelpContents,
    TipPicture,
    Application,
};

QIcon GetCommandIcon(CommandIcon icon);
