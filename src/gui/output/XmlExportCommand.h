#pragma once

class CCollectionDoc;
class QWidget;

// File › Export as › XML Format: asks for a file, then writes the listed items (the list's
// folder, filter, order and recycle bin) to it with a cancellable progress dialog. A failure is
// reported; a cancelled or failed export leaves the old file (or none).
void RunXmlExport(CCollectionDoc &doc, QWidget *parent);
