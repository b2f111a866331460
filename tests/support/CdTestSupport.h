#pragma once

#include "QStringPrinter.h"

#include <QString>

class QTemporaryDir;

namespace TestSupport {

// Copies the cue sheet tests/fixtures/discs/NAME into dir and makes the image file it names,
// sparse, with as many 2352-byte sectors as its "REM SECTORS n" line says. Returns the cue path.
QString MakeDiscImage(const QTemporaryDir &dir, const QString &name);

} // namespace TestSupport
