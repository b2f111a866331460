#pragma once

#include <QString>
#include <QtGlobal>

// A post's or track's length is free text; the CD lookup and the MusicBrainz fill write "m:ss".
namespace PlayingTime {

// The seconds of a length "m:ss" or "h:mm:ss" (blanks around it allowed); -1 for any other text.
qint64 Seconds(const QString &length);
// "h:mm:ss", the hours unbounded: 0:00:00, 123:04:05.
QString Text(qint64 seconds);

} // namespace PlayingTime
