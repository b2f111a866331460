#pragma once

class CCollectionDoc;
class QWidget;

// File › Import › Collection from Another Program...: asks for a file, reads it (a file that
// cannot be read or is of no known format is refused with the reason, and nothing is imported)
// and shows the import dialog. True when posts were imported, so the panes refresh.
bool RunCollectionImportCommand(CCollectionDoc &doc, QWidget *parent);

// File › Export as › Tellico Collection: asks for a .tc file and writes the listed posts (the
// list's folder, filter, order and recycle bin) with their covers, with a cancellable progress
// dialog. A failure is reported; a cancelled or failed export leaves the old file (or none).
void RunTellicoExport(CCollectionDoc &doc, QWidget *parent);
