#pragma once

#include "output/XmlExport.h"

#include <QString>
#include <functional>

class QWidget;

// The flow of File › Export as for a file format: asks for the file, writes it with a cancellable
// progress dialog, and reports a failure under the dialog title. A cancelled or failed export
// leaves the old file (or none).
void ExportListToChosenFile(QWidget *parent, const QString &extension, const QString &filter, const QString &title,
                            const std::function<bool(const QString &path, const ExportProgress &)> &write);
