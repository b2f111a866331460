// CD lookup commands: disc identifier, xmcd record, the whole lookup.
#include "CliCommand.h"

#include "cdlookup/CddbText.h"
#include "cdlookup/FreedbClient.h"
#include "cdlookup/LookupResult.h"
#include "cdlookup/MbDiscId.h"
#include "LookupOutput.h"
#include "settings/Settings.h"
#include "support/MessageSink.h"

#include <QFile>
#include <cstdio>

namespace {

// Prints three lines: the disc id in hexadecimal, the same id in decimal, and the MusicBrainz id
// calculated from the audio session.
int RunDiscId(CliContext &context, const CliCommand &command)
{
    if (context.args.size() != 1)
        return CliUsageError(command);
    quint32 discId = 0;
    CCdToc toc;
    qint32 audioTracks = 0;
    if (!ReadDisc(context.args.first(), discId, toc, MessageSink(), &audioTracks))
        return CLI_FAILED;
    // Padded to eight digits, so 33554433 prints as 02000001 and leading zeros are kept.
    CliPrint(QStringLiteral("%1").arg(discId, 8, 16, QLatin1Char('0')));
    CliPrint(QString::number(discId));
    CliPrint(CalcMbDiscId(AudioSession(toc, audioTracks)));
    return CLI_OK;
}

void PrintRecord(const CFreedbRecord &r)
{
    QStringList offsets;
    for (const quint32 offset : r.offsets)
        offsets.append(QString::number(offset));
    QStringList order;
    for (const qint32 n : r.playOrder)
        order.append(QString::number(n));
    CliPrint(QLatin1String("discid: ") + QStringLiteral("%1").arg(r.discId, 8, 16, QLatin1Char('0')));
    CliPrint(QLatin1String("artist: ") + r.artist);
    CliPrint(QLatin1String("title: ") + r.title);
    CliPrint(QLatin1String("year: ") + QString::number(r.year));
    CliPrint(QLatin1String("genre: ") + r.genre);
    CliPrint(QLatin1String("disc length: ") + QString::number(r.discLength));
    CliPrint(QLatin1String("revision: ") + QString::number(r.revision));
    CliPrint(QLatin1String("submitted via: ") + QStringList{r.submitClient, r.submitVersion, r.submitComment}.join(QLatin1Char(' ')).trimmed());
    CliPrint(QLatin1String("offsets: ") + offsets.join(QLatin1Char(' ')));
    // Titles and extended data share one index, which relies on ParseRecord giving both lists the
    // same length. Numbers are shown from 1 with two digits, as in "track 01: ".
    for (qsizetype i = 0; i < r.trackTitles.size(); ++i) {
        CliPrint(QStringLiteral("track %1: ").arg(i + 1, 2, 10, QLatin1Char('0')) + r.trackTitles[i]);
        if (!r.trackExtendedData[i].isEmpty())
            CliPrint(QStringLiteral("  extended: ") + r.trackExtendedData[i]);
    }
    CliPrint(QLatin1String("extended: ") + r.extendedData);
    CliPrint(QLatin1String("play order: ") + order.join(QLatin1Char(',')));
}

// Reads a saved record with the parser used for server replies, so the text must first look like
// such a reply.
int RunXmcd(CliContext &context, const CliCommand &command)
{
    if (context.args.size() != 1)
        return CliUsageError(command);
    QFile file(context.args.first());
    if (!file.open(QIODevice::ReadOnly))
        return CliFail(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()));
    QString text = Cddb::DecodeReply(file.readAll(), 6);
    // A bare xmcd file gets the status line of a read reply, in the file's own line ends.
    const int status = Cddb::ReplyStatus(text);
    // A file that already starts with a status from 210 to 219 is left as it is; a second status
    // line would end up inside the record.
    if (status < 210 || status > 219)
        text.prepend(text.contains(QLatin1String("\r\n")) ? QLatin1String("210 file\r\n") : QLatin1String("210 file\n"));
    CFreedbRecord record;
    if (!ParseRecord(text, record))
        return CliFail(QStringLiteral("%1: not a complete xmcd record").arg(file.fileName()));
    PrintRecord(record);
    return CLI_OK;
}

// HOST[:PORT][/PATH] over the configured server.
bool ParseServer(const QString &text, CFreedbServer &server)
{
    QString hostPort = text;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // The path is cut off before the colon is looked for, so a colon inside the path is not taken
    // for a port: HOST:8880/a:b gives port 8880 and path /a:b. The path keeps its leading slash.
    if (slash >= 0) {
        server.path = text.mid(slash);
        hostPort = text.left(slash);
    }
    const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
    // The host is always replaced, but port and path keep their configured values when the text
    // leaves them out.
    server.host = colon >= 0 ? hostPort.left(colon) : hostPort;
    if (colon >= 0) {
        bool ok = false;
        server.port = hostPort.mid(colon + 1).toInt(&ok);
        // "HOST:" fails here as well, because an empty string does not convert to a number.
        if (!ok || server.port < 1 || server.port > 65535)
            return false;
    }
    // Text such as ":8880" or "/path" has no host and is refused. By then server may be partly
    // overwritten, so a caller must not use it after false.
    return !server.host.isEmpty();
}

int RunLookup(CliContext &context, const CliCommand &command)
{
    QStringList args = context.args;
    QString source = QStringLiteral("cddb");
    QString serverText;
    // The options are taken out of the copied list first; what remains must be exactly one
    // argument, the drive or image. The order of the conditions matters, since the count is right
    // only after both options are gone.
    if (!CliTakeOption(args, QStringLiteral("--source"), source) || !CliTakeOption(args, QStringLiteral("--server"), serverText)
        || args.size() != 1 || (source != QLatin1String("cddb") && source != QLatin1String("musicbrainz")))
        return CliUsageError(command);
    // This source gets the server text unparsed; the HOST[:PORT][/PATH] form is checked for cddb
    // alone.
    if (source == QLatin1String("musicbrainz"))
        return RunMusicBrainzDiscLookup(args.first(), serverText);
    CSettings settings;
    CFreedbServer server = CFreedbServer::FromSettings(settings);
    if (!serverText.isEmpty() && !ParseServer(serverText, server))
        return CliUsageError(command);

    CFreedbClient client;
    client.ApplySettings(settings);
    // Progress goes to stderr, so a script reading standard output does not find it among the
    // results.
    client.SetStatusCallback([](const QString &text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    CLookupResult result;
    client.LookupDisc(args.first(), server, result);
    // A lookup whose result would change nothing counts as failed, and no result is printed.
    if (!result.ChangesPages())
        return CLI_FAILED;
    PrintLookupResult(result);
    return CLI_OK;
}

} // namespace

// Adds the commands to the table, each pairing a name and usage text with one of the handlers
// above.
void RegisterCdCommands(CliCommandTable &table)
{
    const auto add = [&table](const char *name, const char *usage, int (*run)(CliContext &, const CliCommand &)) {
        CliCommand command{QLatin1String(name), QLatin1String(usage), nullptr};
        // The closure copies command before run is assigned, so the copy carries the name and
        // usage but an empty run. The handlers use it for the usage error only and must not call
        // its run. A copy is needed because the local command is gone once add returns.
        command.run = [command, run](CliContext &context) { return run(context, command); };
        table.push_back(command);
    };
    add("discid", "discid DRIVE_OR_IMAGE", RunDiscId);
    add("xmcd", "xmcd FILE", RunXmcd);
    add("lookup", "lookup DRIVE_OR_IMAGE [--server HOST[:PORT][/PATH]] [--source cddb|musicbrainz]", RunLookup);
}
