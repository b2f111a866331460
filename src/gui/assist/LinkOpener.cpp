#include "LinkOpener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The desktop's opener usually hands the address over and ends at once; one that keeps running
// past this has started a program for it, which is success.
constexpr int kOpenerWaitMs = 3000;
// xdg-open's exit status for a file or address that does not exist.
constexpr int kOpenerNotFound = 2;

} // namespace

int OpenLinkTarget(const QString &target)
{
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return 2;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return 2;
    // The opener's exit status tells whether a program took the address; its start alone
    // does not (it starts even when no mail program or browser is there).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return 31;
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
    if (!process->waitForStarted()) {
        delete process;
        return 31;
    }
    if (!process->waitForFinished(kOpenerWaitMs)) {
        // Still running: it is the program that shows the address; it goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return kLinkOpened;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int exitCode = process->exitCode();
    delete process;
    if (opened)
        return kLinkOpened;
    return exitCode == kOpenerNotFound ? 2 : 31;
}

QString LinkErrorText(int result)
{
    switch (result) {
    case 0:
        return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred. ");
    case 27:
        return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28:
        return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not\nbe completed because other DDE transactions\nwere "
                              "being processed.");
    case 31:
        return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        return QStringLiteral("Unknown Error (%1) occurred.").arg(result);
    }
}
