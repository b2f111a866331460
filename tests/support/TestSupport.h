#pragma once

#include <QByteArray>
#include <QString>

// Helpers shared by the core tests.
namespace TestSupport {

// The folder of the hand-written fixture files (tests/fixtures).
QString FixturePath(const QString &name);

// A file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString &path);
// The SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileHash(const QString &path);
// Writes bytes as the whole file (a test failure when it cannot); the path.
QString WriteFile(const QString &path, const QByteArray &bytes);
// Inverts count bytes in the middle of the file's page (numbered from 1, of pageSize bytes), as
// damage on a disk would change them.
void DamagePage(const QString &path, qint64 page, qint64 pageSize, int count);

} // namespace TestSupport
