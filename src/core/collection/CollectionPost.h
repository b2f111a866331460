#pragma once

#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QString>

// One post as another collection program's file has it: the item, its tracks (numbered from 1)
// and the files of its front and back covers (empty for none).
struct CollectionPost
{
    MusicItem item;
    CTrackArray tracks;
    QString cover;
    QString backCover;
};
