#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One track in memory, with lookup names in place of ids.
struct TrackItem
{
    QString title;          // title
    QString artistName;     // artist_name
    QString genreName;      // cat_name
    QString subcatName;     // subcat_name
    QString length;         // length
    QString notes;          // notes
    QString languageName;   // language_name
    QString countryName;    // country_name
    QString labelName;      // label_name
    QString labelNumber;    // labelnumber
    QString studioName;     // studio_name
    QString producerName;   // producer_name
    QString engineerName;   // engineer_name
    QString songwriterName; // songwriter_name
    QString conductorName;  // conductor_name
    QString orchestraName;  // orchestra_name
    qint32 year = 1900;     // year
    qint32 grade = 1;       // grade
    QString lyrics;         // lyrics
    QString audioFile;      // audiofile
    qint32 musicId = -1;    // music_id
    qint32 trackId = -1;    // track_id
    qint32 trackNumber = -1; // tracknumber

    bool operator==(const TrackItem &other) const;
    bool operator!=(const TrackItem &other) const { return !(*this == other); }
};

using CTrackArray = QVector<TrackItem>;
