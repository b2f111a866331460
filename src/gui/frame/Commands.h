#pragma once

#include <QtGlobal>

// The command ids of the menus, accelerators and context menus. The column toggles
// (33000 upward) come from the column table.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_PRINT_CURRENT = 32781,
    ID_PRINT_ALL = 32785,
    ID_PRINT_XSL = 32850,
    ID_PREVIEW_CURRENT = 32783,
    ID_COMPACT_DATABASE = 32828,
    ID_CATALOG_PASSWORD = 32932,
    ID_EXPORT_HTML = 32774,
    ID_EXPORT_XML = 32849,
    ID_EXPORT_CSV = 32890,
    ID_IMPORT_CSV = 32891,
    ID_IMPORT_COLLECTION = 32892,
    ID_EXPORT_TELLICO = 32893,
    ID_IMPORT_FOLDER = 32894,
    ID_STATISTICS = 32930,
    ID_APP_EXIT = 57665,
    ID_SEARCH = 57636,
    ID_NEW_POST = 32771,
    ID_EDIT_POST = 32772,
    ID_DELETE_POST = 32773,
    ID_FIND_RELEASE = 32860,
    ID_LIST_ARTIST = 32788,
    ID_PREFERENCES = 32778,
    ID_CDROM_DRIVES = 32805,
    ID_FOLDER_ARTISTS = 32851,
    ID_FOLDER_GENRES = 32854,
    ID_FOLDER_COUNTRY = 32855,
    ID_FOLDER_LANGUAGES = 32856,
    ID_FOLDER_MEDIATYPE = 32857,
    ID_SHOW_ALL = 32780,
    ID_EMAIL_SUPPORT = 32808,
    ID_VISIT_WEBSITE = 32809,
    ID_HELP_CONTENTS = 32810,
    ID_TIP_OF_THE_DAY = 32806,
    ID_APP_ABOUT = 57664,
    ID_UNDO_DELETE = 32858,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_QUICK_FILTER = 32950,
    ID_SELECT_ALL = 32951,
    ID_CHANGE_SELECTED = 32952,
    ID_DUPLICATE_POST = 32953,
    ID_EDIT_UNDO = 32954,
    ID_EDIT_REDO = 32955,
    ID_FOLDER_COUNTS = 32956,
};

// One command as the menus show it: text with mnemonic, accelerator, status bar prompt and
// tool tip. Commands whose work is not in the program yet are shown disabled.
struct CommandSpec
{
    int id;
    const char *text;
    const char *shortcut; // portable key sequence text; empty for none
    const char *prompt;
    const char *tip;
    bool available;
};

// Every fixed command, including the lists and folders.
const CommandSpec *Commands(int *count);
const CommandSpec *FindCommand(int id);

// The lists of the Lists menu in menu order; the folder groupings of the Folders menu.
const int *ListCommandIds(int *count);
const int *FolderCommandIds(int *count);
// The folder kind a Folders command selects; -1 for any other id.
int FolderKindOfCommand(int id);
