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
    CompactDatabase,
    ExportXml,
    ExportHtml,
    Exit,
    CdDrives,
    Internet,
    HelpContents,
    TipPicture,
    Application,
};

QIcon GetCommandIcon(CommandIcon icon);

// The icon a menu command carries (the same as its toolbar button); none for most commands.
QIcon IconForCommand(int commandId);
