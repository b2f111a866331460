#pragma once

#include <QString>
#include <QtGlobal>

// What an import takes from one audio file: its tags, and its length from the audio properties.
struct AudioFileInfo
{
    QString path; // absolute
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString genre; // the first
    QString label;
    QString catalogNumber;
    QString barcode;
    QString mbid; // the MusicBrainz release (album) id
    QString lyrics;
    qint32 year = 0;  // 0: no date
    qint32 track = 0; // 0: no track number
    qint32 disc = 0;  // 0: no disc number
    bool compilation = false;
    bool hasFrontCover = false; // an embedded front cover in an image format the program shows
    qint64 lengthMs = 0;
};

// Reads the file (never writing to it) through TagLib, whatever the format. False when it cannot
// be read: reason says why ("not an audio file", "cannot be read: Permission denied").
bool ReadAudioFile(const QString &path, AudioFileInfo &info, QString &reason);

// Whether the name ends in the extension of a format TagLib reads (any letter case).
bool IsAudioFileName(const QString &fileName);
