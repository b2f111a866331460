/*
 * Gives tests whole-file reads, writes and hashes, and damages a chosen page of a file in place.
 * Reading fails quietly with an empty result, while writing and damaging report a test failure.
 */
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace TestSupport {

QString FixturePath(const QString &name)
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(name);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << qPrintable(path) << ": " << qPrintable(file.errorString());
    return path;
}

void DamagePage(const QString &path, qint64 page, qint64 pageSize, int count)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << qPrintable(path);
    // Pages count from 1: page 3 of 4096 bytes starts at 8192, and its middle is 10240.
    const qint64 at = (page - 1) * pageSize + pageSize / 2;
    ASSERT_TRUE(file.seek(at));
    QByteArray bytes = file.read(count);
    // Inverting changes every byte whatever its value, which overwriting with a constant would
    // not.
    for (char &byte : bytes)
        byte = char(~byte);
    // The read moved the position past these bytes, so go back before writing.
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace TestSupport
