// Feeds arbitrary reply bytes to the web service's XML reader and the fill rules that follow it.
#include "musicbrainz/MbFill.h"
#include "musicbrainz/MbReleaseXml.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CMbReleaseArray releases;
    QString error;
    const bool parsed = ParseMbReleases(bytes, releases, error);
    if (!parsed && (error.isEmpty() || !releases.isEmpty()))
        __builtin_trap(); // a refusal says why and keeps nothing
    for (const CMbRelease &release : releases) {
        const QString discId = release.media.isEmpty() || release.media.first().discIds.isEmpty()
                                   ? QString() : release.media.first().discIds.first();
        MusicItem item;
        CTrackArray tracks;
        FillFromRelease(release, discId, item, tracks);
        for (const TrackItem &track : tracks) {
            if (track.trackNumber < 0)
                __builtin_trap();
        }
    }
    ParseMbError(bytes);
    return 0;
}
