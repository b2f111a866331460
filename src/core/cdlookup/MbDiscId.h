#pragma once

#include "CdToc.h"

#include <QString>

// The audio session of a disc whose first audioTracks tracks (as ReadToc counts them) are its
// music: on an Enhanced CD the data tracks after them are left out and the session's lead-out
// is where the data session starts less its 11,400-frame lead-out, lead-in and pregap, as
// MusicBrainz counts the disc. Any other table comes back whole.
CCdToc AudioSession(const CCdToc &toc, qint32 audioTracks);

// The MusicBrainz disc id of a table read by ReadToc (28 characters of libdiscid's Base64);
// empty when libdiscid refuses the table (no track, more than 99, offsets out of order).
QString CalcMbDiscId(const CCdToc &toc);

// The web service's toc parameter for the same table: "1 n leadout offset1 ... offsetn" in
// frames, lead-in included. Empty when the table is empty.
QString MbTocParameter(const CCdToc &toc);
