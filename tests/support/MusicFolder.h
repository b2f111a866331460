#pragma once

#include "AudioFixtures.h"
#include "musicfolder/FolderImport.h"

#include <QString>
#include <QStringList>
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

// The tags of one track, as most test files have them.
AudioFixtures::Tags TrackTags(const char *title, const char *artist, const char *album, const char *albumArtist = "",
                              const char *track = "", const char *disc = "");

// The plan of importing the folder into the catalog (a test failure when it is not made).
FolderImportPlan PlanFolder(CDatabase *db, const QString &folder);

// "Artist - Title: 1 Song (Track Artist), 2 Other" for each post of the plan.
QStringList PostLines(const FolderImportPlan &plan);

} // namespace TestSupport
