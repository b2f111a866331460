#pragma once

#include "XmlOutput.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The description of one item, element by element: what the XML export writes for each CD,
// what the detail pane transforms and what printing through XSL prints.

// Appends the children of a CD element (the element itself is open in the writer) in their
// fixed order, TRACKS last and always present. imageDir ends with a slash. Stops at the first
// element that cannot be written and returns false.
bool WriteItemXml(CXmlOutput &xml, const MusicItem &item, const CTrackArray &tracks,
                  const QString &imageDir);
// The same with the children of TRACKS written by writeTracks, so that tracks can be written
// as they are read.
bool WriteItemXml(CXmlOutput &xml, const MusicItem &item, const QString &imageDir,
                  const std::function<bool(CXmlOutput &)> &writeTracks);

// One TRACK element and its children in their fixed order, from any holder of a track's fields
// that appends one element for Text(xml, name, &TrackItem::member) and Number(xml, name, ...).
template <class Fields>
bool WriteTrackXml(CXmlOutput &xml, const Fields &track)
{
    return xml.StartElement("TRACK")
        && track.Number(xml, "TRACKNUMBER", &TrackItem::trackNumber)
        && track.Text(xml, "TITLE", &TrackItem::title)
        && track.Text(xml, "ARTIST", &TrackItem::artistName)
        && track.Text(xml, "GENRE", &TrackItem::genreName)
        && track.Text(xml, "SUBCATEGORY", &TrackItem::subcatName)
        && track.Text(xml, "LENGTH", &TrackItem::length)
        && track.Text(xml, "LANGUAGE", &TrackItem::languageName)
        && track.Text(xml, "COUNTRY", &TrackItem::countryName)
        && track.Text(xml, "LABEL", &TrackItem::labelName)
        && track.Text(xml, "LABELNUMBER", &TrackItem::labelNumber)
        && track.Text(xml, "STUDIO", &TrackItem::studioName)
        && track.Text(xml, "PRODUCER", &TrackItem::producerName)
        && track.Text(xml, "ENGINEER", &TrackItem::engineerName)
        && track.Text(xml, "SONGWRITER", &TrackItem::songwriterName)
        && track.Text(xml, "CONDUCTOR", &TrackItem::conductorName)
        && track.Text(xml, "ORCHESTRA", &TrackItem::orchestraName)
        && track.Number(xml, "YEAR", &TrackItem::year)
        && track.Number(xml, "GRADE", &TrackItem::grade)
        && track.Text(xml, "LYRICS", &TrackItem::lyrics)
        && track.Text(xml, "AUDIOFILE", &TrackItem::audioFile)
        && track.Text(xml, "NOTES", &TrackItem::notes)
        && xml.EndElement();
}

// "N/A", "AAD", "ADD", "DAD", "DDD" for 0..4; empty for any other value.
QString RecordingCodeText(int ad);
// A stored image: empty stays empty; a path of its own (a drive or scheme with ":", or an
// absolute path) is kept; a plain file name lives in the image folder.
QString ImageFileText(const QString &stored, const QString &imageDir);
// A date counts as not set when it is invalid or the zero date.
bool IsDateSet(const QDateTime &value);
