// calyx-music-cli: the core's operations for scripts, tests and benchmarks.
#include "CliCommand.h"
#include "KeyOptions.h"

#include "settings/Settings.h"
#include "support/MessageSink.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Counts only what passes through CCliSink::ShowMessage. Text printed straight to stderr by
// CliFail or CliUsageError is not included, which is what lets CliFailUnlessReported tell the two
// apart.
int g_nMessagesShown = 0;

// Messages go to stderr, one line each: the engine reports' source line and file are for the
// window's message boxes. Questions (such as the compaction's backup warning) are answered Yes,
// since the user asked for the command explicitly.
class CCliSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind, const QString &text) override
    {
        // Section 0 is the text before the first blank line; simplified() then folds line breaks
        // and runs of spaces, so "Disc\r\nerror\r\n\r\nfile 12" is printed as "Disc error".
        const QString line = text.section(QStringLiteral("\r\n\r\n"), 0, 0).simplified();
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        ++g_nMessagesShown;
    }
    bool AskYesNo(const QString &) override { return true; }
};

// The order of these calls is the order in which PrintHelp lists the commands and main searches
// them.
CliCommandTable AllCommands()
{
    CliCommandTable table;
    RegisterStorageCommands(table);
    RegisterOutputCommands(table);
    RegisterCdCommands(table);
    RegisterMusicBrainzCommands(table);
    RegisterCsvCommands(table);
    RegisterCollectionCommands(table);
    RegisterStatsCommand(table);
    RegisterFolderCommands(table);
    return table;
}

void PrintHelp(const CliCommandTable &table)
{
    std::fprintf(stderr,
                 "usage: calyx-music-cli [--password-file FILE | --password - | --password P] COMMAND ...\n"
                 "The catalog password is the first line of FILE, or asked on the terminal (-), or the\n"
                 "environment variable %s, or else the setting. A password given as\n"
                 "--password P can be seen by every user of this computer (ps); prefer the others.\n"
                 "commands:\n",
                 KeyOptions::kEnvironmentVariable);
    for (const CliCommand &command : table)
        std::fprintf(stderr, "  %s\n", command.usage.toLocal8Bit().constData());
}

} // namespace

int CliUsageError(const CliCommand &command)
{
    std::fprintf(stderr, "usage: calyx-music-cli %s\n", command.usage.toLocal8Bit().constData());
    return CLI_USAGE;
}

void RegisterCommand(CliCommandTable &table, const QString &name, const QString &usage,
                     int (*run)(const CliCommand &, CliContext &))
{
    // The lambda holds its own copy of the name and usage, because self is gone once this function
    // returns. The run member of that copy is empty, so a runner may read the command it is given
    // but must not call its run.
    const CliCommand self{name, usage, {}};
    table.push_back(CliCommand{name, usage, [self, run](CliContext &context) { return run(self, context); }});
}

int CliBadInput(const QString &message)
{
    CliFail(message);
    return CLI_USAGE;
}

// True means "no syntax error", not "found": without the option, value keeps what the caller put
// there, so it can hold a default. Only the first occurrence is taken; a repeated option stays in
// args.
bool CliTakeOption(QStringList &args, const QString &name, QString &value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

int CliMessagesShown()
{
    return g_nMessagesShown;
}

// The caller reads CliMessagesShown() before the operation and passes it here. With 2 before and 3
// now, the sink has already printed the reason and only the exit code is returned; with 2 and 2,
// message is printed.
int CliFailUnlessReported(int shownBefore, const QString &message)
{
    return g_nMessagesShown > shownBefore ? CLI_FAILED : CliFail(message);
}

int CliFail(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return CLI_FAILED;
}

void CliPrint(const QString &line)
{
    // Results are UTF-8 whatever the locale, unlike the stderr texts, which use the local
    // encoding.
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CCliSink sink;
    // Declared after sink, so it is destroyed first, while the sink it points to still exists.
    CScopedMessageSink scopedSink(&sink);
    // Scripts name their proxy the usual way, in the environment.
    Http::SetApplicationProxy(CProxySetting{CProxySetting::Environment, QString(), 0});

    QStringList args = app.arguments().mid(1);
    CliContext context;
    QString keyError;
    // This comes before the command lookup because the password options stand in front of the
    // command name. A key error therefore ends even "help" with CLI_USAGE.
    if (!KeyOptions::TakeCatalogKey(args, CSettings().CatalogPassword(), &context.password, &keyError)) {
        std::fprintf(stderr, "%s\n", keyError.toLocal8Bit().constData());
        return CLI_USAGE;
    }

    const CliCommandTable table = AllCommands();
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help")) {
        PrintHelp(table);
        // Help that was asked for is a success; a call without arguments gets the same text but
        // counts as a usage error.
        return args.isEmpty() ? CLI_USAGE : CLI_OK;
    }
    const QString name = args.takeFirst();
    for (const CliCommand &command : table) {
        if (command.name == name) {
            context.args = args;
            return command.run(context);
        }
    }
    std::fprintf(stderr, "unknown command: %s\n", name.toLocal8Bit().constData());
    PrintHelp(table);
    return CLI_USAGE;
}
