#pragma once

#include <QString>
#include <QStringList>

// A generated page names cover files that may have gone (moved, deleted, on a disc not
// mounted). A viewer would draw a broken-image mark for each; the page shows nothing there
// instead. Keeps every <img> whose source is an existing file (a full path, a file URL or a
// name found in one of the folders) or inline data, and removes the others.
QString WithoutMissingImages(const QString &html, const QStringList &folders);
