#pragma once

#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QString>

// What one disc lookup produced for the item dialog. Only these item fields are ever set: title,
// artistName, genreName, year, length and freedbId; of each track trackNumber, title and length.
struct CLookupResult
{
    enum Outcome {
        Found,          // a record was read: the item and tracks hold it
        NoMatch,        // the server knew no disc (202): "Unknown" and one "Track %02d" row per track
        Failed,         // the server could not be asked, or answered with an error: status says why
        ReadFailed,     // a match was found but its record could not be read
        DiscUnreadable, // no disc, no audio track, or no such drive (the user has been told)
        Cancelled,
        NoRelease       // the web service knew no release for the disc or the search
    };

    Outcome outcome = Cancelled;
    MusicItem item;
    CTrackArray tracks;
    QString status; // the last status text, for the General page's status line

    // Whether the item dialog copies item and tracks into its pages; otherwise they stay as they are.
    bool ChangesPages() const { return outcome == Found || outcome == NoMatch; }
};
