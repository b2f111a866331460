#pragma once

#include <QString>
#include <QStringList>

// Where the command line takes catalog keys from, so that a key need not stand on the command
// line, where every local user sees it (ps).
namespace KeyOptions {

// The variable that holds the catalog key for scripts.
inline constexpr char kEnvironmentVariable[] = "CALYX_MUSIC_PASSWORD";

// Takes --password P, --password-file FILE or --password - (asked on the terminal) out of args
// into key; without them the key is CALYX_MUSIC_PASSWORD when it is set and not empty, else
// fallback (the setting). False with the reason when an option is given twice, lacks its value,
// or its file or terminal cannot be read.
bool TakeCatalogKey(QStringList &args, const QString &fallback, QString *key, QString *error);

// The first line of a file, without its line end; false with the reason.
bool ReadFirstLine(const QString &path, QString *line, QString *error);

// Whether standard input is a terminal, where a password can be asked.
bool CanAsk();

// Asks on the terminal (the prompt on stderr, the answer not echoed); false with the reason
// when standard input is not a terminal or gives no line.
bool AskOnTerminal(const QString &prompt, QString *answer, QString *error);

} // namespace KeyOptions
