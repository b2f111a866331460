#pragma once

#include <QString>
#include <QtGlobal>

#include "output/XslTransformer.h"

class CDatabase;

// The detail pane's page of one item: the item and its tracks as post.xml (a CDS root with one
// CD and the stylesheet's processing instruction) in the cache folder, transformed into HTML.

// Writes the detail document and gives its path; empty when there is nothing to show: no
// database, an id of -1 or of no item, an item outside the current scope (a deleted one
// outside the recycle bin, or a live one inside it), or a document that cannot be written.
QString BuildDetailDocument(CDatabase *db, qint32 id, bool recycle, const QString &stylesheetPath,
                            const QString &xmlPath);

// The page to show. A blank page (ok, empty html) when there is nothing to show; otherwise the
// HTML of the stylesheet, or (not ok) a readable error page that names the stylesheet when it
// is missing or fails.
XslResult RenderItemPage(CDatabase *db, qint32 id, bool recycle, const QString &stylesheetPath,
                         CXslTransformer &transformer);
// The same with the stylesheet of the settings, the per-user post.xml and the shared transformer.
XslResult RenderItemPage(CDatabase *db, qint32 id, bool recycle);
