#pragma once

#include "storage/MusicItem.h"

#include <QByteArray>
#include <QString>
#include <atomic>

// The image types the program shows, known by their first bytes: "png", "jpg", "gif", "bmp" or
// "webp"; empty for anything else.
QString ImageFormatOf(const QByteArray &bytes);

// One side ("front" or "back") of a release's cover from the Cover Art Archive at server,
// following its redirect to where the image is kept.
enum class CoverFetch { Found, None, Failed };
CoverFetch FetchCover(const QString &server, const QString &mbid, const QString &side, const QString &userAgent,
                      const std::atomic_bool *cancel, QByteArray &image, QString &error);

// The release's front and back (when it has them) downloaded into folder as "front.EXT" and
// "back.EXT"; front and back get their full paths, empty for a side the release lacks. On
// failure error says why and no file is left behind.
bool DownloadCovers(const QString &server, const QString &mbid, const QString &userAgent, const QString &folder,
                    const std::atomic_bool *cancel, QString &front, QString &back, QString &error);

// The same, then saved into imageDir under the program's cover names and set as item's images.
// On failure error says why, no file is left behind and item is unchanged.
bool AddCovers(const QString &server, const QString &mbid, const QString &userAgent, const QString &imageDir,
               const std::atomic_bool *cancel, MusicItem &item, QString &error);
