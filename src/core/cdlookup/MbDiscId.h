#pragma once

#include "CdToc.h"

#include <QString>

// The MusicBrainz disc id of a table read by ReadToc (28 characters of libdiscid's Base64);
// empty when libdiscid refuses the table (no track, more than 99, offsets out of order).
QString CalcMbDiscId(const CCdToc &toc);

// The web service's toc parameter for the same table: "1 n leadout offset1 ... offsetn" in
// frames, lead-in included. Empty when the table is empty.
QString MbTocParameter(const CCdToc &toc);
