#pragma once

#include <QByteArray>
#include <QString>

namespace TagLib {
class File;
}

// The front cover embedded in an audio file, in each format's own way: the ID3v2 APIC frame of
// type 3 (MP3, WAV, AIFF), the FLAC picture of type 3 (FLAC and the Ogg formats), the first MP4
// covr image, the ASF picture of type 3, the APE "Cover Art (Front)" item. Empty when there is
// none; at most maxBytes of it when maxBytes >= 0.
QByteArray EmbeddedFrontCover(TagLib::File *file, qsizetype maxBytes = -1);

// The same for the file at path, opened read only.
QByteArray ReadEmbeddedFrontCover(const QString &path);
