#pragma once

#include "cdlookup/LookupResult.h"

#include <QString>

// The lines of a disc lookup: status, artist, title, year, genre, length, freedbid, then one
// "NN<TAB>title<TAB>length" line per track.
void PrintLookupResult(const CLookupResult &result);

// lookup DRIVE --source musicbrainz: the same lines from the web service at server (the
// "MusicBrainzServer" setting when empty); the exit code.
int RunMusicBrainzDiscLookup(const QString &drive, const QString &server);
