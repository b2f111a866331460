#include "KeyOptions.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral("--password");
const QString kPasswordFile = QStringLiteral("--password-file");

// The terminal's settings while echo is off, to restore them when the user interrupts.
termios g_savedTerminal;

void RestoreTerminalAndStop(int signal)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString WithoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

namespace KeyOptions {

bool ReadFirstLine(const QString &path, QString *line, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the password file %1: %2.").arg(path, file.errorString());
        return false;
    }
    *line = WithoutLineEnd(file.readLine());
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot read the password file %1: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CanAsk()
{
    return isatty(STDIN_FILENO) == 1;
}

bool AskOnTerminal(const QString &prompt, QString *answer, QString *error)
{
    termios quiet;
    if (!CanAsk() || tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0) {
        *error = QStringLiteral("The password can only be asked on a terminal; use --password-file FILE or %1.")
                     .arg(QLatin1String(kEnvironmentVariable));
        return false;
    }
    quiet = g_savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
    std::fflush(stderr);
    const auto previousInt = std::signal(SIGINT, RestoreTerminalAndStop);
    const auto previousTerm = std::signal(SIGTERM, RestoreTerminalAndStop);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(char(c));
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::fputc('\n', stderr);
    if (c == EOF && line.empty()) {
        *error = QStringLiteral("No password was given.");
        return false;
    }
    *answer = WithoutLineEnd(QByteArray::fromStdString(line));
    return true;
}

bool TakeCatalogKey(QStringList &args, const QString &fallback, QString *key, QString *error)
{
    const qsizetype given = args.indexOf(kPassword);
    const qsizetype file = args.indexOf(kPasswordFile);
    if ((given >= 0 && file >= 0) || args.count(kPassword) > 1 || args.count(kPasswordFile) > 1) {
        *error = QStringLiteral("Give the catalog password once: --password or --password-file.");
        return false;
    }
    const qsizetype at = given >= 0 ? given : file;
    if (at < 0) {
        const QString environment = qEnvironmentVariable(kEnvironmentVariable);
        *key = environment.isEmpty() ? fallback : environment;
        return true;
    }
    if (at + 1 >= args.size()) {
        *error = QStringLiteral("%1 needs a value").arg(args.at(at));
        return false;
    }
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    if (file >= 0)
        return ReadFirstLine(value, key, error);
    if (value == QLatin1String("-"))
        return AskOnTerminal(QStringLiteral("Catalog password: "), key, error);
    *key = value;
    return true;
}

} // namespace KeyOptions
