#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class IMessageSink;

// A position or length on a disc in minute/second/frame time (75 frames a second). Positions are
// absolute: they include the two-second lead-in, so an ordinary first track starts at 00:02:00.
struct CCdPosition
{
    qint32 minute = 0;
    qint32 second = 0;
    qint32 frame = 0;

    static CCdPosition FromFrames(qint32 frames);
    qint32 FrameOffset() const { return (minute * 60 + second) * 75 + frame; }
    qint32 WholeSeconds() const { return minute * 60 + second; } // frames dropped
    bool operator==(const CCdPosition &other) const
    {
        return minute == other.minute && second == other.second && frame == other.frame;
    }
};

// The starts of tracks 1 ... n in order, then the lead-out: n + 1 entries; empty after a failed read.
using CCdToc = QVector<CCdPosition>;

// Reads the table of contents of the disc in a CD drive, or of a disc image (.cue, .toc, .nrg).
// False, with an empty table, when there is no readable disc or it has no audio track.
// audioTracks (when given) gets the number of tracks up to the last audio one: all of them but
// the data tracks that follow the music on an Enhanced CD.
bool ReadToc(const QString &drive, CCdToc &toc, qint32 *audioTracks = nullptr);

// The CDDB disc identifier of a table read by ReadToc.
quint32 CalcDiscId(const CCdToc &toc);

// ReadToc, then CalcDiscId into discId. On failure the error goes to the sink and discId is left
// untouched.
bool ReadDisc(const QString &drive, quint32 &discId, CCdToc &toc, IMessageSink &sink, qint32 *audioTracks = nullptr);

// The machine's CD drives, in the system's order.
QStringList CdDriveList();
