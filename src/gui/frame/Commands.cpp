/*
 * Keeps the fixed menu commands as constant tables and answers lookups by command id. The command
 * table holds the texts, key and availability of each command, and two smaller id arrays give the
 * menu order of the lists and the folder groupings. Callers get pointers straight into these
 * arrays, so nothing is allocated or freed and the pointers stay valid while the program runs. The
 * main window uses the lookups both to enable actions and to decide what an id that has no case of
 * its own should do.
 */
#include "Commands.h"

#include "storage/FolderKind.h"

#include <iterator>

namespace {

// The values fill CommandSpec by position: id, text, shortcut, prompt, tip, available. Four of
// them are strings in a row, so two swapped strings still compile and only show up in the window.
// The id is the key, since texts repeat: "&Current Post" is both a print and a preview command. An
// & marks the mnemonic letter. Every row has available set to true, so enabling now depends on the
// state of the catalog alone; a false here keeps a command disabled whatever that state is.
const CommandSpec kCommands[] = {
    {ID_FILE_NEW, "&New Database", "Ctrl+N", "Create a new database", "New (Ctrl+N)", true},
    {ID_FILE_OPEN, "&Open Database", "Ctrl+O", "Open an existing document", "Open", true},
    {ID_PRINT_CURRENT, "&Current Post", "Ctrl+P", "Prints the currently selected post",
     "Print current post (Ctrl+P)", true},
    {ID_PRINT_ALL, "&All Posts", "Ctrl+Shift+P", "Print a list with all posts", "Print all posts",
     true},
    {ID_PRINT_XSL, "All Posts Using XSL", "", "Prints the items specified in a XSL template",
     "Print using XSL", true},
    {ID_PREVIEW_CURRENT, "&Current Post", "", "Print preview of the currently selected post",
     "Print preview current post", true},
    {ID_COMPACT_DATABASE, "&Compact Database", "", "Compact the database", "Compact Database",
     true},
    {ID_CATALOG_PASSWORD, "Catalog Pass&word...", "", "Set, change or remove the password of the open catalog",
     "Catalog Password", true},
    {ID_EXPORT_HTML, "&HTML Format", "", "Export the selected list to a HTML file",
     "Export as HTML", true},
    {ID_EXPORT_XML, "&XML Format", "", "Export the selected list to a XML file", "Export as XML",
     true},
    {ID_EXPORT_CSV, "CSV Format", "", "Export the selected list to a CSV file", "Export as CSV", true},
    {ID_IMPORT_CSV, "Collection Export (CSV)...", "",
     "Import posts from a CSV file, such as a Discogs collection export", "Import CSV", true},
    {ID_IMPORT_COLLECTION, "Collection from Another Program...", "",
     "Import posts from another collection program's file: Tellico, GCstar, Data Crow or a music collector's XML",
     "Import collection", true},
    {ID_EXPORT_TELLICO, "Tellico Collection", "", "Export the selected list to a Tellico collection file",
     "Export as Tellico", true},
    {ID_IMPORT_FOLDER, "Music Folder...", "", "Import posts from a folder of music files, one post per album",
     "Import Music Folder", true},
    {ID_APP_EXIT, "E&xit", "Alt+F4", "Quit the application; prompts to save documents",
     "Exit (Alt+F4)", true},
    {ID_SEARCH, "&Search", "Ctrl+F", "Find the specified text", "Find (Ctrl+F)", true},
    {ID_NEW_POST, "&New Post", "Ins", "Create a new post", "New Post (Ins)", true},
    {ID_EDIT_POST, "&Edit Post", "Return", "Edit the selected item", "Edit Post (Enter)", true},
    {ID_DELETE_POST, "&Delete Post", "Del", "Deletes the selected item", "Delete Post (Del)", true},
    {ID_FIND_RELEASE, "Find Release...", "", "Find a release on MusicBrainz by barcode, catalog number or artist and title",
     "Find Release", true},
    {ID_PREFERENCES, "&Preferences", "", "View preferences", "Preferences", true},
    {ID_CDROM_DRIVES, "CD-Rom Drives", "", "Change CD-Rom drive used in the freeDB search",
     "Change CD-Rom drive", true},
    {ID_FOLDER_ARTISTS, "&Artists", "", "View the Artists in th tree", "View Artists", true},
    {ID_FOLDER_COUNTRY, "&Country", "", "View the Countries in th tree", "View Countries", true},
    {ID_FOLDER_GENRES, "&Genres", "", "View the Genres in th tree", "View Genres", true},
    {ID_FOLDER_LANGUAGES, "&Languages", "", "View the Languages in th tree", "View Languages",
     true},
    {ID_FOLDER_MEDIATYPE, "&Media Type", "", "View the Media Types in th tree", "View Media Types",
     true},
    {ID_SHOW_ALL, "&Show All", "Ctrl+A", "Show all posts", "Show all posts", true},
    {ID_STATISTICS, "S&tatistics", "", "Show the figures and charts of the listed posts", "Statistics", true},
    {ID_EMAIL_SUPPORT, "&Email Support", "", "Send us a mail", "Send email", true},
    {ID_VISIT_WEBSITE, "&Visit our Website", "", "Visit our Website", "Website", true},
    {ID_HELP_CONTENTS, "Contents", "F1",
     "Displays the table of contents for the online documentation", "Display Help", true},
    {ID_TIP_OF_THE_DAY, "&Tip of the Day", "", "Displays a Tip of the Day", "Tip of the Day",
     true},
    {ID_APP_ABOUT, "About Calyx Music...", "",
     "Display program information, version number and copyright", "About", true},
    {ID_UNDO_DELETE, "&Undo Delete", "", "Undo delete on the selected item", "Undo delete", true},
    {ID_NEXT_PANE, "Next Pane", "F6", "Switch to the next window pane", "Next Pane", true},
    {ID_PREV_PANE, "Previous Pane", "Shift+F6", "Switch back to the previous window pane",
     "Previous Pane", true},
    {ID_QUICK_FILTER, "&Quick Filter", "Ctrl+K", "Filter the list by the words you type", "Quick filter (Ctrl+K)",
     true},
    {ID_SELECT_ALL, "Select &All", "Ctrl+Shift+A", "Select every post in the list", "Select all posts", true},
    {ID_CHANGE_SELECTED, "&Change Selected Posts...", "", "Give the selected posts the same artist, genre, location...",
     "Change selected posts", true},
    {ID_DUPLICATE_POST, "D&uplicate Post", "Ctrl+D", "Make a new post from a copy of the selected one",
     "Duplicate post (Ctrl+D)", true},
    {ID_EDIT_UNDO, "&Undo", "Ctrl+Z", "Undo the last change to the catalog", "Undo (Ctrl+Z)", true},
    {ID_EDIT_REDO, "&Redo", "Ctrl+Shift+Z", "Do again the change undone last", "Redo (Ctrl+Shift+Z)", true},
    {ID_FOLDER_COUNTS, "Show &Counts", "", "Show the number of posts beside each folder", "Folder counts", true},
    {32788, "&Artist", "", "Change the Artists list", "Artist list", true},
    {32796, "&Condition", "", "Change the Condition list", "Condition list", true},
    {32803, "Conducto&r", "", "Change the Conductor list", "Conductor list", true},
    {32798, "C&ountry", "", "Change the Country list", "Country list", true},
    {32802, "Eng&ineer", "", "Change the Engineer list", "Engineer list", true},
    {32789, "&Genre", "", "Change the Genres list", "Genre list", true},
    {32799, "La&bel", "", "Change the Label list", "Label list", true},
    {32797, "La&nguage", "", "Change the Language list", "Language list", true},
    {32795, "&Location", "", "Change the Location list", "Location list", true},
    {32791, "&Media Type", "", "Change the Media Types list", "Media Types list", true},
    {32793, "On Loan &To", "", "Change the On Loan To list", "On Loan To list", true},
    {32804, "Orc&hestra", "", "Change the Orchestra list", "Orhcestra list", true},
    {32801, "Produc&er", "", "Change the Producer list", "Producer list", true},
    {32794, "P&urchased From", "", "Change the Purchased From list", "Purchased From list", true},
    {32800, "Stu&dio", "", "Change the Studio list", "Studio list", true},
    {32792, "&Subcategory", "", "Change the Subcategory list", "Subcategory list", true},
};

// Ordered by the visible text without its &, Artist to Subcategory, which is why the numbers jump
// about. Each id also needs a row in kCommands for its text. A new list has to be entered here as
// well, because UpdateCommandState walks this array to switch the list commands on and off.
const int kListIds[] = {32788, 32796, 32803, 32798, 32802, 32789, 32799, 32797,
                        32795, 32791, 32793, 32804, 32801, 32794, 32800, 32792};

// Also in text order and not in id order: Country (32855) stands before Genres (32854). Each entry
// needs a case in FolderKindOfCommand, or the main window will not treat it as a folder command.
const int kFolderIds[] = {ID_FOLDER_ARTISTS, ID_FOLDER_COUNTRY, ID_FOLDER_GENRES,
                          ID_FOLDER_LANGUAGES, ID_FOLDER_MEDIATYPE};

} // namespace

// The array has no end marker, so the count is the only way to know where to stop. It is written
// without a test, so count must point to a real int.
const CommandSpec *Commands(int *count)
{
    *count = int(std::size(kCommands));
    return kCommands;
}

// A linear scan that returns the first match, so a second row with the same id would never be
// found. The table is short enough for this to run for each action on every state update.
const CommandSpec *FindCommand(int id)
{
    for (const CommandSpec &command : kCommands) {
        if (command.id == id)
            return &command;
    }
    // Ids outside the table end here, for example a column toggle such as 33000.
    // UpdateCommandState takes null to mean that no availability flag applies.
    return nullptr;
}

// Works like Commands: a pointer to constant storage, with the length in count, which must not be
// null.
const int *ListCommandIds(int *count)
{
    *count = int(std::size(kListIds));
    return kListIds;
}

const int *FolderCommandIds(int *count)
{
    *count = int(std::size(kFolderIds));
    return kFolderIds;
}

// Maps by name, not by arithmetic on the ids, so command ids and folder kinds can be numbered
// independently. Callers also use it as a test for whether an id is a folder command at all, so no
// folder kind may ever have the value -1.
int FolderKindOfCommand(int id)
{
    switch (id) {
    case ID_FOLDER_ARTISTS: return FOLDER_ARTIST;
    case ID_FOLDER_GENRES: return FOLDER_GENRE;
    case ID_FOLDER_COUNTRY: return FOLDER_COUNTRY;
    case ID_FOLDER_LANGUAGES: return FOLDER_LANGUAGE;
    case ID_FOLDER_MEDIATYPE: return FOLDER_MEDIATYPE;
    default: return -1;
    }
}
