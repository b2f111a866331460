// A file is replaced whole or not at all: the finished file takes the target's place in one
// step, and on a failure the target stays as it was and nothing is left beside it.
#include "TestSupport.h"

#include "support/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::WriteFile;

namespace {

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

TEST(FileReplace, TheTargetIsTheNewFileOrTheOldOneWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("catalog.muf"));
    const QString finished = dir.filePath(QStringLiteral("catalog.muf.building"));
    const QString folder = dir.filePath(QStringLiteral("folder.muf"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));

    const struct
    {
        const char *what;
        QString target;
        bool finishedExists;
        bool replaced;
    } cases[] = {
        {"over an existing file", target, true, true},
        {"over a folder that holds files", folder, true, false},
        {"with nothing finished", target, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target == target)
            WriteFile(target, "old");
        if (c.finishedExists)
            WriteFile(finished, "new");
        QString error;
        EXPECT_EQ(FileReplace::MoveOver(finished, c.target, &error), c.replaced);
        EXPECT_EQ(error.isEmpty(), c.replaced) << qPrintable(error);
        EXPECT_FALSE(QFile::exists(finished)) << "the finished file is left beside the target";
        if (c.target == target)
            EXPECT_EQ(Contents(target), c.replaced ? QByteArray("new") : QByteArray("old"));
        else
            EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/inside")));
    }
}
