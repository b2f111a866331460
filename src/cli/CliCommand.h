#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Exit codes of calyx-music-cli.
enum CliExit { CLI_OK = 0, CLI_FAILED = 1, CLI_USAGE = 2 };

// What every command gets: its arguments (the command word removed, the password options taken out)
// and the catalog password to use.
struct CliContext
{
    QStringList args;
    QString password;
};

struct CliCommand
{
    QString name;
    QString usage; // one line, shown by "help" and on bad usage
    std::function<int(CliContext &)> run;
};

using CliCommandTable = std::vector<CliCommand>;

// Each group of commands lives in its own file and adds itself here.
void RegisterStorageCommands(CliCommandTable &table);
void RegisterOutputCommands(CliCommandTable &table);
void RegisterCdCommands(CliCommandTable &table);
void RegisterMusicBrainzCommands(CliCommandTable &table);
void RegisterCsvCommands(CliCommandTable &table);
void RegisterCollectionCommands(CliCommandTable &table);
void RegisterStatsCommand(CliCommandTable &table);
void RegisterFolderCommands(CliCommandTable &table);
// Registered by the storage group, each from a file of its own.
void RegisterCheckCommand(CliCommandTable &table);
void RegisterFillCommand(CliCommandTable &table);
void RegisterSetCommand(CliCommandTable &table);
void RegisterPasswdCommand(CliCommandTable &table);

// Adds a command whose handler also gets the command itself (for its usage line).
void RegisterCommand(CliCommandTable &table, const QString &name, const QString &usage,
                     int (*run)(const CliCommand &, CliContext &));

// Prints "usage: calyx-music-cli <usage>" to stderr and returns CLI_USAGE.
int CliUsageError(const CliCommand &command);
int CliFail(const QString &message);
// How many messages the core has shown so far.
int CliMessagesShown();
// CLI_FAILED, with message on stderr unless the core has shown one since shownBefore (a failure
// it reported needs no second line).
int CliFailUnlessReported(int shownBefore, const QString &message);
// Input the command cannot take: the message to stderr, then CLI_USAGE.
int CliBadInput(const QString &message);
void CliPrint(const QString &line);
// Takes "NAME VALUE" out of args into value; false when NAME is there without a value. value is
// left as it is when NAME is absent.
bool CliTakeOption(QStringList &args, const QString &name, QString &value);
