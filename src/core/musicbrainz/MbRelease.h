#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// What the program takes from the web service's releases (its mmd-2.0 XML). Texts are as the
// service sends them; absent elements are empty, an absent length is -1.
struct CMbTrack
{
    qint32 position = 0;     // the track's place on its medium, 1 ...; 0 for a hidden pregap track
    bool pregap = false;     // hidden before the first track, in the first track's pregap
    QString title;           // the track's own title, when it has one
    QString recordingTitle;
    qint64 lengthMs = -1;    // the track's length, else the recording's
    QString artist;          // the track's artist credit, else the recording's, as one text
};

struct CMbMedium
{
    qint32 position = 0;
    QString format;          // "CD", "12\" Vinyl", ...
    QStringList discIds;
    QVector<CMbTrack> tracks; // empty in search results, which list only the media
};

struct CMbRelease
{
    QString mbid;
    QString title;
    QString artist;          // the artist credit with its join phrases: "A feat. B"
    QString date;            // "1997", "1997-05" or "1997-05-21"
    QString firstReleaseDate; // the release group's, when asked for
    QString country;         // ISO 3166-1 code, or XE / XW
    QString barcode;
    QString label;           // of the first label info
    QString catalogNumber;   // of the first label info
    QVector<CMbMedium> media;

    // The media's formats, each once, joined by " + ": "CD", "CD + DVD".
    QString Formats() const;
};

using CMbReleaseArray = QVector<CMbRelease>;
