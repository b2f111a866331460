#pragma once

#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QDateTime>
#include <QString>

class CXmlOutput;

// The description of one item, element by element: what the XML export writes for each CD,
// what the detail pane transforms and what printing through XSL prints.

// Appends the children of a CD element (the element itself is open in the writer) in their
// fixed order, TRACKS last and always present. imageDir ends with a slash. Stops at the first
// element that cannot be written and returns false.
bool WriteItemXml(CXmlOutput &xml, const MusicItem &item, const CTrackArray &tracks,
                  const QString &imageDir);

// "N/A", "AAD", "ADD", "DAD", "DDD" for 0..4; empty for any other value.
QString RecordingCodeText(int ad);
// A stored image: empty stays empty; a path of its own (a drive or scheme with ":", or an
// absolute path) is kept; a plain file name lives in the image folder.
QString ImageFileText(const QString &stored, const QString &imageDir);
// A date counts as not set when it is invalid or the zero date.
bool IsDateSet(const QDateTime &value);
