/*
 * Builds folders of tagged audio files for the import tests, makes the import plan for such a
 * folder and turns a plan into plain lines that a test can compare.
 */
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
    // Opening a file for writing does not create its parent folders, so they are made first.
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

AudioFixtures::Tags TrackTags(const char *title, const char *artist, const char *album, const char *albumArtist,
                              const char *track, const char *disc)
{
    AudioFixtures::Tags tags;
    tags.title = QString::fromUtf8(title);
    tags.artist = QString::fromUtf8(artist);
    tags.album = QString::fromUtf8(album);
    tags.albumArtist = QString::fromUtf8(albumArtist);
    tags.track = QString::fromUtf8(track);
    tags.disc = QString::fromUtf8(disc);
    return tags;
}

FolderImportPlan PlanFolder(CDatabase *db, const QString &folder)
{
    FolderImportPlan plan;
    QString error;
    // A plan that fails is recorded as a test failure with the error text, and the caller still
    // receives plan as it stands.
    EXPECT_EQ(PlanFolderImport(db, folder, plan, error), ScanOutcome::Done) << error.toStdString();
    return plan;
}

QStringList PostLines(const FolderImportPlan &plan)
{
    QStringList posts;
    // items and tracks run in parallel: tracks.at(i) belongs to items.at(i).
    for (int i = 0; i < plan.items.size(); ++i) {
        QStringList tracks;
        for (const TrackItem &track : plan.tracks.at(i))
            tracks << QStringLiteral("%1 %2").arg(track.trackNumber).arg(track.title)
                          + (track.artistName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(track.artistName));
        // The three texts go into one arg() call, so a "%1" inside an artist or title is not taken
        // for a placeholder.
        posts << QStringLiteral("%1 - %2: %3")
                     .arg(plan.items.at(i).artistName, plan.items.at(i).title, tracks.join(QLatin1String(", ")));
    }
    return posts;
}

} // namespace TestSupport
