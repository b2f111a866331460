#pragma once

#include "output/XmlExport.h"
#include "output/XslTransformer.h"

// Printing the listed items through a user's XSL template: the items as print.xml in the cache
// folder, with the template named in its processing instruction, and the template applied.

// Writes print.xml and gives its path, or empty when the export failed or was cancelled.
QString WritePrintDocument(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle,
                           const QString &templatePath, const ExportProgress &progress = ExportProgress());

// Writes print.xml and transforms it. When the export fails the file's earlier content (or its
// absence) is what the template sees; a template that is missing or fails gives an error page.
XslResult RenderPrintDocument(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle,
                              const QString &templatePath, const ExportProgress &progress = ExportProgress());
