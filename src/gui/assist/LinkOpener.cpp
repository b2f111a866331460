/*
 * Opens a file or address through xdg-open and reports a number for the outcome. OpenLinkTarget
 * answers at once when the target or the opener is not found; otherwise a CLinkOpening runs the
 * opener and answers from the event loop when it ends. Callers must therefore be ready for done to
 * run before OpenLinkTarget returns. OpenLinkReportingFailure takes results up to 32 as failures
 * and shows their text.
 */
#include "LinkOpener.h"

#include "settings/ProgramInfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace {

// xdg-open's exit status for a file or address that does not exist.
constexpr int kOpenerNotFound = 2;

// One run of the opener, reported by its exit status whenever it ends (an opener that starts the
// browser itself ends with it). Owns itself: that browser must outlive the window that asked.
class CLinkOpening final : public QObject
{
public:
    CLinkOpening(QObject *receiver, LinkResult done) : m_receiver(receiver), m_done(std::move(done))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        // A process that fails to start never emits finished, so it is reported here. A crash
        // emits both signals, and answering it here as well would call done twice.
        connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            Report(31);
            deleteLater();
        });
        connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
            // Status 0 means opened and status 2 not found; another status, say 3, or a crash
            // gives 31.
            if (status == QProcess::NormalExit && exitCode == 0)
                Report(kLinkOpened);
            else
                Report(status == QProcess::NormalExit && exitCode == kOpenerNotFound ? 2 : 31);
            // Deletion has to wait for the event loop, since this runs inside a signal of the
            // member m_process.
            deleteLater();
        });
    }

    void Start(const QString &opener, const QUrl &url)
    {
        // The address is a single argument and no shell is involved, so characters such as & are
        // not interpreted.
        m_process.start(opener, {url.toString(QUrl::FullyEncoded)});
    }

private:
    // Once the receiver is gone the callback is skipped, as it may hold a pointer to it, like the
    // parent captured in OpenLinkReportingFailure.
    void Report(int result)
    {
        if (m_receiver)
            m_done(result);
    }

    QProcess m_process;
    QPointer<QObject> m_receiver;
    LinkResult m_done;
};

} // namespace

void OpenLinkTarget(const QString &target, QObject *receiver, LinkResult done)
{
    // fromUserInput fills in a missing scheme: a bare host name becomes a web address, an absolute
    // path a local file.
    const QUrl url = QUrl::fromUserInput(target);
    // A local file that does not exist is answered here, without starting a process.
    if (!url.isValid() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))) {
        done(2);
        return;
    }
    // The opener's exit status tells whether a program took the address; its start alone
    // does not (it starts even when no mail program or browser is there).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(31);
        return;
    }
    (new CLinkOpening(receiver, std::move(done)))->Start(opener, url);
}

void OpenLinkReportingFailure(const QString &target, QWidget *parent)
{
    // The parent is also the receiver, which keeps the captured pointer from being used after the
    // window is destroyed.
    OpenLinkTarget(target, parent, [parent](int result) {
        if (result <= 32)
            ReportLinkFailure(parent, result);
    });
}

void ReportLinkFailure(QWidget *parent, int result)
{
    QApplication::beep();
    QMessageBox::warning(parent, CProgramInfo().m_strProductName,
                         QStringLiteral("Unable to open hyperlink:\n\n") + LinkErrorText(result));
}

QString LinkErrorText(int result)
{
    // Opening a link here yields 2 or 31 on failure; the other texts serve callers that pass in
    // their own code.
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
    // Numbers without a text are shown as they are: 4 gives "Unknown Error (4) occurred."
    default:
        return QStringLiteral("Unknown Error (%1) occurred.").arg(result);
    }
}
