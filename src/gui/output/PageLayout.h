#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPaintDevice;
class QTextDocument;

// The screen's resolution (horizontal, vertical), from which the layout scales a page's measures
// to the printer's.
QPointF ScreenDpi();

// A generated page as a document to print. Images with plain names are looked for in folders,
// as the page's browser finds them; those that are not there are left out.
std::unique_ptr<QTextDocument> PageDocument(const QString &html, const QStringList &folders);

// Lays the document out on the printer's pages as QTextDocument::print does (2 cm margins in the
// pixels of a screen of that resolution: the margins it gives back), all at once, on the calling
// thread.
QSizeF LayOutForPrinter(QTextDocument &document, QPaintDevice &printer, const QPointF &screenDpi);
