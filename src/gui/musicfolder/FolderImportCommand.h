#pragma once

class CCollectionDoc;
class QWidget;

// File › Import › Music Folder...: asks for a folder, reads its music files with progress and
// Cancel, and shows what an import would bring in (CFolderImportDlg). True when posts were
// imported, so the panes refresh.
bool RunFolderImportCommand(CCollectionDoc &doc, QWidget *parent);
