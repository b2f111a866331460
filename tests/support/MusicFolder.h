#pragma once

#include "AudioFixtures.h"

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A folder of tiny tagged audio files in a temporary folder, built by the test.
class CMusicFolder
{
public:
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString &relative) const { return m_dir.filePath(relative); }

    // Writes a tagged file at the relative path (its folders made as needed); a test failure when
    // it cannot. Gives the absolute path.
    QString Add(const QString &relative, AudioFixtures::Kind kind, int seconds, const AudioFixtures::Tags &tags);
    // Any other file, with these bytes.
    QString AddFile(const QString &relative, const QByteArray &bytes);

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
