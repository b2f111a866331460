#pragma once

#include "output/XmlExport.h"

#include <QString>
#include <functional>

class QWidget;

// "1 post will be imported." or "5 posts will be imported."
QString WillBeImportedText(int posts);

// Runs an import behind a progress dialog with Cancel. When it saved nothing (cancelled, or it
// failed: error says why when run knows), tells the user so and that nothing was imported.
// The number of posts saved, -1 when none.
qint64 RunImportWithProgress(QWidget *parent, const QString &title,
                             const std::function<qint64(const ExportProgress &progress, QString &error)> &run);
