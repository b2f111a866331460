// "fill FILE COUNT TRACKS": saves COUNT items of TRACKS tracks each, one transaction per item,
// as the crash-safety check and quick experiments need.
#include "CliCatalog.h"
#include "CliCommand.h"

#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

namespace {

// Accepts zero but refuses negative numbers, non-numbers and values too large for an int. The
// target is overwritten even on failure, so use it only after a true result.
bool ParseCount(const QString &text, int *count)
{
    bool ok = false;
    *count = text.toInt(&ok);
    return ok && *count >= 0;
}

int Fill(const CliCommand &self, CliContext &context)
{
    int items = 0;
    int tracksPerItem = 0;
    if (context.args.size() != 3 || !ParseCount(context.args.at(1), &items)
        || !ParseCount(context.args.at(2), &tracksPerItem))
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, context.args.at(0), db))
        return CLI_FAILED;
    const CMusicRecord record;
    for (int i = 1; i <= items; ++i) {
        MusicItem item;
        item.artistName = QStringLiteral("Fill Artist %1").arg(i % 50);
        item.title = QStringLiteral("Fill Title %1").arg(i);
        item.genreName = QStringLiteral("Fill Genre %1").arg(i % 7);
        CTrackArray tracks(tracksPerItem);
        for (int t = 0; t < tracksPerItem; ++t) {
            tracks[t].trackNumber = t + 1;
            tracks[t].title = QStringLiteral("Track %1 of %2").arg(t + 1).arg(item.title);
            tracks[t].artistName = item.artistName;
            tracks[t].length = QStringLiteral("3:%1").arg(t % 60, 2, 10, QLatin1Char('0'));
        }
        const int reported = CliMessagesShown();
        if (record.SaveItemWithTracks(db.get(), item, -1, tracks) == -1)
            return CliFailUnlessReported(reported, QStringLiteral("Item %1 was not saved.").arg(i));
    }
    return CLI_OK;
}

} // namespace

void RegisterFillCommand(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("fill"), QStringLiteral("fill FILE COUNT TRACKS"), &Fill);
}
