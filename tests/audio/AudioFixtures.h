#pragma once

#include <QByteArray>
#include <QString>

// Tiny audio files made at test and bench time: valid enough for TagLib to read their tags and
// audio properties, a few bytes of silence that state a length of their own choosing. Tags are
// written through TagLib itself, as a tagger would.
namespace AudioFixtures {

enum class Kind { Wav, Aiff, Mp3, Flac, OggVorbis, Opus, M4a };

// The file name extension TagLib knows each kind by ("mp3", "m4a", ...).
QString Extension(Kind kind);

// Writes an untagged file of this kind that states the length (in whole seconds; WAV files hold
// their samples, 1,000 a second, so keep those short). False when it cannot be written.
bool WriteSilence(const QString &path, Kind kind, int seconds);

struct Tags
{
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString date;
    QString genre;
    QString track;  // "3" or "3/12"
    QString disc;   // "1" or "1/2"
    QString label;
    QString catalogNumber;
    QString barcode;
    QString mbid;   // MUSICBRAINZ_ALBUMID: each format's own field for it
    QString lyrics;
    bool compilation = false;
    QByteArray frontCover; // image bytes, embedded as the format's front cover
    bool coverNotFront = false; // embed the picture as another type (ID3/FLAC "Other")
    int id3Version = 4; // MP3: an ID3v2.4 or ID3v2.3 tag, or 1 for an ID3v1 tag alone
};

// Writes the tags into an existing file through TagLib. False when TagLib cannot save it.
bool WriteTags(const QString &path, const Tags &tags);

// WriteSilence and WriteTags together.
bool WriteTagged(const QString &path, Kind kind, int seconds, const Tags &tags);

// A small valid PNG (a 1x1 pixel), for covers.
QByteArray TinyPng();

} // namespace AudioFixtures
