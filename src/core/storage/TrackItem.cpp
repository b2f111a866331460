/*
 * Compares two tracks by value, ids and track number included, so a new track no longer equals its
 * earlier copy once saving has set its ids.
 */
#include "TrackItem.h"

bool TrackItem::operator==(const TrackItem &o) const
{
    // A field added to TrackItem belongs here too, or differences in it go unnoticed.
    return title == o.title && artistName == o.artistName && genreName == o.genreName
        && subcatName == o.subcatName && length == o.length && notes == o.notes
        && languageName == o.languageName && countryName == o.countryName
        && labelName == o.labelName && labelNumber == o.labelNumber && studioName == o.studioName
        && producerName == o.producerName && engineerName == o.engineerName
        && songwriterName == o.songwriterName && conductorName == o.conductorName
        && orchestraName == o.orchestraName && year == o.year && grade == o.grade
        && lyrics == o.lyrics && audioFile == o.audioFile && musicId == o.musicId
        && trackId == o.trackId && trackNumber == o.trackNumber;
}
