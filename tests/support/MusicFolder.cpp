#include "MusicFolder.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace TestSupport {

QString CMusicFolder::Add(const QString &relative, AudioFixtures::Kind kind, int seconds,
                          const AudioFixtures::Tags &tags)
{
    const QString path = m_dir.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(AudioFixtures::WriteTagged(path, kind, seconds, tags)) << path.toStdString();
    return path;
}

QString CMusicFolder::AddFile(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    WriteFile(path, bytes);
    return path;
}

} // namespace TestSupport
