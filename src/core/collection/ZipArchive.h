#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

// Zip archives (Tellico's .tc files) through libzip, read with limits so that a hostile archive
// can neither fill the disk nor write outside the folder it is unpacked into.

struct ZipLimits
{
    qint64 entries = 200000;
    qint64 unpackedBytes = qint64(4) << 30;
};

// Whether the file starts as a zip archive does.
bool IsZipFile(const QString &path);

// Unpacks into folder the entries for which target gives a relative path (one made of plain
// names; empty leaves the entry out). Refused, with nothing unpacked, when the archive cannot be
// read (damaged, cut short), has more entries than the limit, or names an entry outside itself
// ("../x", "/x"); stopped, with what was unpacked removed, when the entries unpack to more bytes
// than the limit. False then, with the reason in error.
bool UnpackZip(const QString &path, const QString &folder, const std::function<QString(const QString &entry)> &target,
               QString *error, const ZipLimits &limits = ZipLimits());

// One entry of an archive to write: its bytes, or the file they come from.
struct ZipEntry
{
    QString name;
    QByteArray data;
    QString sourceFile;
};

// Writes the archive at path; the old file (if any) is replaced only when the whole archive was
// written. keepGoing is asked while the archive is written; false cancels. False, with the reason in
// error, on failure or cancel.
bool WriteZip(const QString &path, const QVector<ZipEntry> &entries, QString *error,
              const std::function<bool()> &keepGoing = {});
