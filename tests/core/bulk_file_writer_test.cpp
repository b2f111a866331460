// Large output files: every byte in its place whatever the sizes of the writes, on a disk that
// takes direct writes and on a file system that may refuse them; a full disk reported with its
// reason; a file given up half way stops cleanly.
#include "support/BulkFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlock = CBulkFileWriter::kBlockSize;

// Bytes that differ from their neighbours, so that a block written twice, out of order or
// shifted shows.
QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 13 ^ i / kBlock);
    return bytes;
}

bool WriteInChunks(CBulkFileWriter &writer, const QByteArray &bytes, qint64 chunk)
{
    for (qint64 at = 0; at < bytes.size(); at += chunk) {
        if (!writer.Write(bytes.constData() + at, std::min(chunk, bytes.size() - at)))
            return false;
    }
    return true;
}

// The folders to write in: the temporary folder's disk and, where there is one, a memory file
// system (which may refuse direct writes).
QStringList Folders(const QTemporaryDir &disk)
{
    QStringList folders{disk.path()};
    if (QDir(QStringLiteral("/dev/shm")).exists())
        folders << QStringLiteral("/dev/shm");
    return folders;
}

} // namespace

TEST(BulkFileWriter, EveryByteLandsInItsPlace)
{
    const struct
    {
        qint64 size;
        qint64 chunk;
    } cases[] = {
        {0, 1},
        {1, 1},
        {4095, 7},
        {kBlock - 1, kBlock},
        {kBlock, kBlock},
        {kBlock + 1, 4097},
        {2 * kBlock + 4097, 3 * kBlock}, // one write larger than the blocks
        {9 * kBlock + 123, 256 * 1024 + 3}, // more blocks than are in flight at once
    };
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    for (const QString &folder : Folders(disk)) {
        for (const auto &c : cases) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1: %2 bytes in writes of %3").arg(folder).arg(c.size).arg(c.chunk)));
            const QString path = folder + QStringLiteral("/calyx-bulk-%1.bin").arg(getpid());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
            const QByteArray bytes = Pattern(c.size);
            {
                CBulkFileWriter writer(file.handle());
                EXPECT_TRUE(WriteInChunks(writer, bytes, c.chunk));
                EXPECT_TRUE(writer.Finish());
                EXPECT_TRUE(writer.ErrorText().isEmpty()) << qPrintable(writer.ErrorText());
            }
            EXPECT_EQ(fcntl(file.handle(), F_GETFL) & O_DIRECT, 0) << "the descriptor is left as it was opened";
            file.close();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray read = file.readAll();
            file.close();
            QFile::remove(path);
            ASSERT_EQ(read.size(), bytes.size());
            EXPECT_TRUE(read == bytes) << "first difference at byte "
                                       << std::mismatch(read.begin(), read.end(), bytes.begin()).first - read.begin();
        }
    }
}

TEST(BulkFileWriter, AFullDiskIsReportedWithItsReason)
{
    for (const qint64 size : {qint64(10), 3 * kBlock + 5}) {
        SCOPED_TRACE(size);
        const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        {
            CBulkFileWriter writer(fd);
            const bool written = WriteInChunks(writer, Pattern(size), 64 * 1024);
            EXPECT_FALSE(written && writer.Finish());
            EXPECT_FALSE(writer.Finish()) << "a failure stays a failure";
            EXPECT_EQ(writer.ErrorText(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
        ::close(fd);
    }
}

TEST(BulkFileWriter, AFileGivenUpHalfWayStopsWithWholeBlocksOnly)
{
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    QFile file(disk.filePath(QStringLiteral("given-up.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bytes = Pattern(12 * kBlock + 99);
    {
        CBulkFileWriter writer(file.handle());
        ASSERT_TRUE(WriteInChunks(writer, bytes, kBlock / 2));
    } // no Finish: blocks not yet begun are dropped, the one under way completes
    const qint64 size = QFileInfo(file).size();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray read = file.readAll();
    EXPECT_EQ(size % kBlock, 0);
    EXPECT_LT(size, bytes.size());
    EXPECT_TRUE(read == bytes.left(read.size()));
}
