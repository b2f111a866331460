/*
 * Stores numbered posts that share one list of track titles.
 */
#include "SamplePosts.h"

#include "storage/MusicRecord.h"

namespace TestSupport {

QVector<qint32> AddSamplePosts(CDatabase *db, int count, const QStringList &trackTitles)
{
    QVector<qint32> ids;
    for (int i = 0; i < count; ++i) {
        MusicItem item;
        item.artistName = QStringLiteral("Artist %1").arg(i);
        item.title = QStringLiteral("Title %1").arg(i);
        CTrackArray tracks;
        for (const QString &title : trackTitles) {
            TrackItem track;
            track.title = title;
            tracks.append(track);
        }
        // A failed save does not end the loop, so ids.at(i) always belongs to "Artist i".
        ids << CMusicRecord().SaveItemWithTracks(db, item, -1, tracks);
    }
    return ids;
}

} // namespace TestSupport
