#pragma once

#include "musicfolder/FolderScan.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QVector>

// One post made from audio files, before it is compared with the catalog.
struct AlbumDraft
{
    MusicItem item;
    CTrackArray tracks;
    QString folder;     // the folder of its first track
    QString coverTrack; // the audio file whose embedded front cover it takes, or
    QString coverImage; // the image file in its folder it takes
};

// The posts of the scanned files. Files with the same album title and album artist (else
// artist) make one post; files without an album artist also join the album of their title in
// their folder (a compilation there when their artists differ). Files flagged as a compilation
// with no album artist join by title alone. Files without an album title make one post per
// folder, named after it. Tracks go in disc, then track number order, numbered on across discs.
QVector<AlbumDraft> GroupAlbums(const FolderScan &scan);
