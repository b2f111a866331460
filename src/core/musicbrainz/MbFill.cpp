/*
 * Turns a parsed release into the item and track list the program stores. FillFromRelease copies
 * the release's texts, lets ChosenMedia decide which media count, and walks their tracks once to
 * number them and add up the length. The small converters for country, year and length return a
 * neutral value for unusable input, so gaps in a release do not stop the filling.
 */
#include "MbFill.h"

#include <QLocale>

// The pointers lead into release.media, so release must outlive the result and stay unmodified. If
// no medium carries discId, all of them are returned, as with an empty id.
QVector<const CMbMedium *> ChosenMedia(const CMbRelease &release, const QString &discId)
{
    QVector<const CMbMedium *> media;
    for (const CMbMedium &medium : release.media) {
        if (!discId.isEmpty() && medium.discIds.contains(discId))
            return {&medium};
        media.append(&medium);
    }
    return media;
}

QString CountryName(const QString &isoCode)
{
    if (isoCode == QLatin1String("XE"))
        return QStringLiteral("Europe");
    if (isoCode == QLatin1String("XW"))
        return QStringLiteral("Worldwide");
    // AnyTerritory is Qt's answer for a code it does not know, an empty one included.
    const QLocale::Territory territory = QLocale::codeToTerritory(isoCode);
    return territory == QLocale::AnyTerritory ? isoCode : QLocale::territoryToString(territory);
}

qint32 ReleaseYear(const QString &date)
{
    bool ok = false;
    const qint32 year = date.left(4).toInt(&ok);
    // The size test refuses short numbers: "97" gives 0, "1997-05" gives 1997.
    return ok && date.size() >= 4 && year > 0 ? year : 0;
}

QString LengthText(qint64 milliseconds)
{
    if (milliseconds < 0)
        return QString();
    // Adding half a second rounds to the nearest: 215600 ms becomes 216 s, "3:36". Minutes run
    // past 59, so 3725000 ms is "62:05".
    const qint64 seconds = (milliseconds + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void FillFromRelease(const CMbRelease &release, const QString &discId, MusicItem &item, CTrackArray &tracks)
{
    item.artistName = release.artist;
    item.title = release.title;
    // The release group's date stands in only when the release has none. Without a usable year the
    // item keeps its own.
    const qint32 year = ReleaseYear(release.date.isEmpty() ? release.firstReleaseDate : release.date);
    if (year > 0)
        item.year = year;
    item.labelName = release.label;
    item.labelNumber = release.catalogNumber;
    item.countryName = CountryName(release.country);
    item.barcode = release.barcode;
    item.mbid = release.mbid;

    const QVector<const CMbMedium *> media = ChosenMedia(release, discId);
    item.typeName = media.isEmpty() ? QString() : media.first()->format;
    // Sums the exact milliseconds, so the rounding of single tracks does not pile up in the total.
    qint64 totalMs = 0;
    bool lengthKnown = false;
    qint32 number = 0;
    for (const CMbMedium *medium : media) {
        for (const CMbTrack &mbTrack : medium->tracks) {
            TrackItem track;
            // One medium keeps its own numbers, a hidden pregap track as track 0.
            const bool ownNumber = media.size() == 1 && (mbTrack.position > 0 || mbTrack.pregap);
            // With two media of 10 and 8 tracks, the second one's first track becomes 11. On a
            // single medium, a track without a position takes the number after its predecessor.
            number = ownNumber ? mbTrack.position : number + 1;
            track.trackNumber = number;
            track.title = mbTrack.title.isEmpty() ? mbTrack.recordingTitle : mbTrack.title;
            track.length = LengthText(mbTrack.lengthMs);
            if (!mbTrack.artist.isEmpty() && mbTrack.artist != release.artist)
                track.artistName = mbTrack.artist;
            if (mbTrack.lengthMs >= 0) {
                totalMs += mbTrack.lengthMs;
                lengthKnown = true;
            }
            tracks.append(track);
        }
    }
    // Tracks of unknown length add nothing, so one known length is enough for a total.
    item.length = lengthKnown ? LengthText(totalMs) : QString();
}
