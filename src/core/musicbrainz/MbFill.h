#pragma once

#include "MbRelease.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QString>

// How a release becomes a post. The medium that carries discId gives the tracks and the media
// type; without a disc id (a search, a release read by its id) every medium's tracks are taken,
// numbered on from one medium to the next.
// Item: artist, title, year, label, catalog number, country, media type and length; tracks:
// number, title (the track's own, else the recording's), length and, when it differs from the
// release's, the artist. Nothing else is touched.
void FillFromRelease(const CMbRelease &release, const QString &discId, MusicItem &item, CTrackArray &tracks);

// The media that FillFromRelease takes tracks from.
QVector<const CMbMedium *> ChosenMedia(const CMbRelease &release, const QString &discId);

// "GB" -> "United Kingdom"; the service's XE and XW are Europe and Worldwide; an unknown code
// stays as it is.
QString CountryName(const QString &isoCode);

// The year of "1997-05-21", "1997-05" or "1997"; 0 when the text has none.
qint32 ReleaseYear(const QString &date);

// "m:ss" of a length in milliseconds, rounded to the second; empty for an unknown length.
QString LengthText(qint64 milliseconds);
