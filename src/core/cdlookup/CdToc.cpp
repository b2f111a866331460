/*
 * Reads a disc's table of contents through libcdio and derives the CDDB identifier from it.
 * ReadDisc joins the two steps: ReadToc fills the table with absolute positions, the lead-out
 * last, and CalcDiscId works on that table alone. ReadToc reports failure only by its return
 * value; ReadDisc turns it into a message for the user.
 */
#include "CdToc.h"

#include "support/MessageSink.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <memory>
#include <mutex>

namespace {

// libcdio writes its warnings to stderr; an unreadable drive is reported to the user once, by
// ReadDisc, so they are dropped.
void QuietLog(cdio_log_level_t, const char *)
{
}

void InstallQuietLog()
{
    // The handler is global to libcdio, so one installation serves the whole process. ReadToc and
    // CdDriveList both come through here before their first device call.
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(QuietLog); });
}

// Lets unique_ptr close the drive or image on each of ReadToc's early returns.
struct CdioCloser
{
    void operator()(CdIo_t *p) const { cdio_destroy(p); }
};

qint32 DigitSum(qint32 value)
{
    qint32 sum = 0;
    for (; value > 0; value /= 10)
        sum += value % 10;
    return sum;
}

} // namespace

CCdPosition CCdPosition::FromFrames(qint32 frames)
{
    // A minute is 60 * 75 = 4500 frames. 15213 frames give 3 minutes, 202 % 60 = 22 seconds and 63
    // frames; FrameOffset() turns that back into 15213.
    return CCdPosition{frames / 4500, (frames / 75) % 60, frames % 75};
}

bool ReadToc(const QString &drive, CCdToc &toc, qint32 *audioTracks)
{
    toc.clear();
    if (drive.isEmpty()) // libcdio would pick a default device
        return false;
    InstallQuietLog();
    // DRIVER_UNKNOWN lets libcdio pick the driver: a CD device, or an image by its content.
    const std::unique_ptr<CdIo_t, CdioCloser> cd(
        cdio_open(drive.toLocal8Bit().constData(), DRIVER_UNKNOWN));
    if (!cd)
        return false;
    const track_t first = cdio_get_first_track_num(cd.get());
    const track_t count = cdio_get_num_tracks(cd.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count < 1)
        return false;

    // Holds a count from the first track, not a track number. Data tracks before or between audio
    // ones are included: 12 audio tracks and then a data track give 12, a data track followed by 9
    // audio tracks gives 10.
    qint32 upToLastAudio = 0;
    for (track_t k = first; k < first + count; ++k) {
        if (cdio_get_track_format(cd.get(), k) == TRACK_FORMAT_AUDIO)
            upToLastAudio = qint32(k - first + 1);
    }
    if (upToLastAudio == 0)
        return false;

    // Filled apart from toc, so that a bad track start or lead-out further down leaves the caller
    // with the empty table and not half of one.
    CCdToc read;
    for (track_t k = first; k < first + count; ++k) {
        // libcdio's LBA already includes the 150 frames of lead-in, as CCdPosition requires; its
        // LSN does not.
        const lba_t start = cdio_get_track_lba(cd.get(), k);
        if (start == CDIO_INVALID_LBA)
            return false;
        read.append(CCdPosition::FromFrames(start));
    }
    const lba_t leadOut = cdio_get_track_lba(cd.get(), CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LBA)
        return false;
    read.append(CCdPosition::FromFrames(leadOut));
    toc = read;
    if (audioTracks)
        *audioTracks = upToLastAudio;
    return true;
}

quint32 CalcDiscId(const CCdToc &toc)
{
    if (toc.isEmpty())
        return 0;
    const qsizetype n = toc.size() - 1;
    quint32 sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += quint32(DigitSum(toc[i].WholeSeconds()));
    const quint32 t = quint32(toc[n].WholeSeconds() - toc[0].WholeSeconds());
    // Digit sum in the top byte, playing seconds in the middle two, track count in the lowest. One
    // track at 00:02:00 with the lead-out at 03:20:00 has sum 2, t = 200 - 2 = 198 and n = 1,
    // which gives 0200c601.
    return ((sum % 255) << 24) | (t << 8) | quint32(n);
}

bool ReadDisc(const QString &drive, quint32 &discId, CCdToc &toc, IMessageSink &sink, qint32 *audioTracks)
{
    if (!ReadToc(drive, toc, audioTracks)) {
        sink.ShowMessage(MessageKind::Error,
                         QStringLiteral("Unable to get the track information, please make sure that "
                                        "there is a CD in drive %1 and then try again.")
                             .arg(drive));
        return false;
    }
    discId = CalcDiscId(toc);
    return true;
}

QStringList CdDriveList()
{
    InstallQuietLog();
    QStringList drives;
    char **devices = cdio_get_devices(DRIVER_DEVICE);
    // The list ends with a null pointer. Its strings are copied here because the list is freed
    // below.
    for (char **device = devices; device && *device; ++device)
        drives.append(QString::fromLocal8Bit(*device));
    cdio_free_device_list(devices);
    return drives;
}
