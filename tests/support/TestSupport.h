#pragma once

#include <QByteArray>
#include <QString>

// Helpers shared by the core tests.
namespace TestSupport {

// The folder of the hand-written fixture files (tests/fixtures).
QString FixturePath(const QString &name);

// The SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileHash(const QString &path);
// Writes bytes as the whole file (a test failure when it cannot).
void WriteFile(const QString &path, const QByteArray &bytes);

} // namespace TestSupport
