/*
 * Finds icons in two steps: IconForCommand maps a menu or toolbar command to a CommandIcon, and
 * GetCommandIcon maps that to a picture. The desktop theme is asked first and the built-in SVG is
 * the fallback, so the look follows the theme where it has a match. An unknown command or icon
 * gives a null QIcon rather than an error.
 */
#include "CommandIcons.h"

#include "app/GuiResources.h"
#include "frame/Commands.h"

#include <QString>

namespace {

// Ties an icon to its sources. The resource path has no ":/" prefix; GetCommandIcon adds it.
struct IconSource
{
    CommandIcon icon;
    const char *themeNames; // freedesktop names, tried in order, separated by blanks
    const char *resource;
};

// Items whose look is the program's own (lists, folder groupings, the tip picture, the
// program itself) name no theme icon.
constexpr IconSource kSources[] = {
    {CommandIcon::NewPost, "document-new", "icons/commands/new-post.svg"},
    {CommandIcon::EditPost, "document-edit document-properties", "icons/commands/edit-post.svg"},
    {CommandIcon::DeletePost, "edit-delete", "icons/commands/delete-post.svg"},
    {CommandIcon::Print, "document-print", "icons/commands/print.svg"},
    {CommandIcon::Search, "edit-find", "icons/commands/search.svg"},
    {CommandIcon::Lists, "", "icons/commands/lists.svg"},
    {CommandIcon::Folders, "", "icons/commands/folders.svg"},
    {CommandIcon::ListItem, "", "icons/commands/list-item.svg"},
    {CommandIcon::CompactDatabase, "", "icons/commands/compact-database.svg"},
    {CommandIcon::ExportXml, "", "icons/commands/export-xml.svg"},
    {CommandIcon::ExportHtml, "", "icons/commands/export-html.svg"},
    {CommandIcon::Exit, "application-exit", "icons/commands/exit.svg"},
    {CommandIcon::CdDrives, "drive-optical media-optical", "icons/commands/cd-drive.svg"},
    {CommandIcon::Internet, "web-browser", "icons/commands/website.svg"},
    {CommandIcon::HelpContents, "help-contents help-browser", "icons/commands/help-contents.svg"},
    {CommandIcon::TipPicture, "", "icons/commands/tip.svg"},
    {CommandIcon::Application, "calyx-music", "icons/apps/calyx-music.svg"},
};

} // namespace

// Outside the unnamed namespace: the resource initialiser is declared where it is called.
static void InitResources()
{
    // The icons live in a static library; this keeps their resource object linked in.
    static const bool done = [] {
        // The argument must match the base name of the resource file. The macro declares a
        // function at the place of use, which is why it may not stand inside a namespace.
        Q_INIT_RESOURCE(command_icons);
        return true;
    }();
    Q_UNUSED(done);
}

QIcon GetCommandIcon(CommandIcon icon)
{
    // Must come before a ":/" path is used, as the pictures are found only once their resources
    // are registered.
    InitResources();
    for (const IconSource &source : kSources) {
        if (source.icon != icon)
            continue;
        // SkipEmptyParts makes an entry without theme names give an empty list, so the loop below
        // is skipped and the built-in picture is used.
        const QStringList names = QString::fromLatin1(source.themeNames).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names) {
            // The check is needed to move on to the next name. For EditPost, "document-edit" is
            // tried, then "document-properties", and then ":/icons/commands/edit-post.svg" is
            // loaded.
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
        return QIcon(QStringLiteral(":/") + QLatin1String(source.resource));
    }
    // Reached only by a CommandIcon without an entry in kSources; a new enumerator needs one to
    // get a picture.
    return QIcon();
}

// Several commands may share a picture, as the three print commands do. Commands with a case of
// their own are settled in the switch; the rest are looked for among the list commands.
QIcon IconForCommand(int commandId)
{
    switch (commandId) {
    case ID_NEW_POST: return GetCommandIcon(CommandIcon::NewPost);
    case ID_EDIT_POST: return GetCommandIcon(CommandIcon::EditPost);
    case ID_DELETE_POST: return GetCommandIcon(CommandIcon::DeletePost);
    case ID_PRINT_CURRENT:
    case ID_PRINT_ALL:
    case ID_PRINT_XSL: return GetCommandIcon(CommandIcon::Print);
    case ID_SEARCH: return GetCommandIcon(CommandIcon::Search);
    case ID_EMAIL_SUPPORT:
    case ID_VISIT_WEBSITE: return GetCommandIcon(CommandIcon::Internet);
    case ID_HELP_CONTENTS: return GetCommandIcon(CommandIcon::HelpContents);
    case ID_APP_EXIT: return GetCommandIcon(CommandIcon::Exit);
    case ID_EXPORT_XML: return GetCommandIcon(CommandIcon::ExportXml);
    case ID_EXPORT_HTML: return GetCommandIcon(CommandIcon::ExportHtml);
    case ID_COMPACT_DATABASE: return GetCommandIcon(CommandIcon::CompactDatabase);
    case ID_CDROM_DRIVES: return GetCommandIcon(CommandIcon::CdDrives);
    case ID_FILE_OPEN:
        // The folder tree's open folder, as the tree shows it.
        InitGuiResources();
        return QIcon(QStringLiteral(":/icons/folder-open.svg"));
    default:
        break;
    }
    // The list commands come from an array whose length is returned through count, so a list added
    // there gets the common list icon without a new case here.
    int count = 0;
    const int *lists = ListCommandIds(&count);
    for (int i = 0; i < count; ++i) {
        if (lists[i] == commandId)
            return GetCommandIcon(CommandIcon::ListItem);
    }
    // A null icon means that the command has no picture; callers can test for it with isNull().
    return QIcon();
}
