/*
 * Prints a disc lookup as labelled lines followed by tab-separated track lines, with empty fields
 * still getting their line so that the layout stays fixed.
 */
#include "LookupOutput.h"

#include "CliCommand.h"

void PrintLookupResult(const CLookupResult &result)
{
    CliPrint(QLatin1String("status: ") + result.status);
    const MusicItem &item = result.item;
    CliPrint(QLatin1String("artist: ") + item.artistName);
    CliPrint(QLatin1String("title: ") + item.title);
    CliPrint(QLatin1String("year: ") + QString::number(item.year));
    CliPrint(QLatin1String("genre: ") + item.genreName);
    CliPrint(QLatin1String("length: ") + item.length);
    CliPrint(QLatin1String("freedbid: ") + item.freedbId);
    for (const TrackItem &track : result.tracks) {
        // Pads to at least two digits: 3 prints as "03", 12 as "12", 100 in full.
        const QString number = QStringLiteral("%1").arg(track.trackNumber, 2, 10, QLatin1Char('0'));
        CliPrint(number + QLatin1Char('\t') + track.title + QLatin1Char('\t') + track.length);
    }
}
