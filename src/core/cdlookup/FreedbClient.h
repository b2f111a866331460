#pragma once

#include "CdToc.h"
#include "FreedbQuery.h"
#include "FreedbRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class CSettings;
class IMessageSink;
struct CLookupResult;

// Where the CDDB CGI lives.
struct CFreedbServer
{
    QString host;
    qint32 port = 80;
    QString path = QStringLiteral("/~cddb/cddb.cgi");

    static CFreedbServer FromSettings(const CSettings &settings);
};

// The freedb client of one lookup: CDDB query and read over HTTP/1.0, one connection per
// exchange. Everything blocks; run it off the user-interface thread. A cancel flag, when set,
// ends a running exchange within about a second.
class CFreedbClient
{
public:
    CFreedbClient();
    virtual ~CFreedbClient() = default;
    CFreedbClient(const CFreedbClient &) = delete;
    CFreedbClient &operator=(const CFreedbClient &) = delete;

    // Time-out, protocol level and e-mail from the settings.
    void ApplySettings(const CSettings &settings);
    void SetTimeout(quint32 milliseconds) { m_nTimeout = milliseconds; }
    void SetProtoLevel(qint32 level) { m_nProtoLevel = level; }
    void SetEmail(const QString &email) { m_strEmail = email; }
    void SetProxy(const QString &host, qint32 port, const QString &user, const QString &password);

    void SetCancelFlag(const std::atomic_bool *cancel) { m_pCancel = cancel; }
    // Each status text of the lookup, as it happens (called on the lookup's thread).
    void SetStatusCallback(std::function<void(const QString &)> callback) { m_fnStatus = std::move(callback); }
    // Picks one of several matches: its index, or -1 to cancel the lookup. Without a chooser the
    // first match is taken.
    void SetMatchChooser(std::function<int(const CFreedbMatchArray &)> chooser) { m_fnChooseMatch = std::move(chooser); }
    // Where the unreadable-disc message goes (the global sink by default).
    void SetMessageSink(IMessageSink *sink) { m_pSink = sink; }

    bool QueryDisc(const CFreedbServer &server, quint32 discId, const CCdToc &toc, CFreedbMatchArray &matches);
    bool ReadRecord(const CFreedbServer &server, quint32 discId, const QString &category, CFreedbRecord &record);
    // The whole lookup: disc, query, record, into an item and its tracks. True when a record was
    // read and copied; result says what happened either way.
    bool LookupDisc(const QString &drive, const CFreedbServer &server, CLookupResult &result);

    virtual QString BuildHello() const;
    virtual QString GetUserToken() const;
    virtual QString GetHostToken() const;
    // The header lines of a proxied request, separated by CR LF, without a final line end.
    QString BuildProxyHeaders(const CFreedbServer &server) const;

    // The first line of the last reply body (its CDDB status line); empty when none arrived.
    const QString &LastStatusLine() const { return m_strLastStatusLine; }
    bool IsCancelled() const { return m_pCancel && m_pCancel->load(); }
    const CFreedbRecord &Record() const { return m_record; }

    // Initialises the network library once per process; false when it cannot be.
    static bool InitNetwork();

protected:
    virtual QString LogonUserName() const;
    virtual QString NetworkHostName() const;

private:
    bool Exchange(const CFreedbServer &server, const QString &command, bool checkStatus, QString &body);
    // Connects to host, sends the request and receives the reply (HTTP header included). Status
    // check on: a reply whose CDDB status is outside 210-219 is whole after its first line; off:
    // the reply must end with the terminator line, which is cut off. Fails on silence longer
    // than the time-out, an early close, a reply over 1 MiB, or cancel.
    bool SendRequest(const QString &host, qint32 port, const QByteArray &request, bool checkStatus, QByteArray &reply);
    void SetStatus(const QString &text) const;

    quint32 m_nTimeout = 2000;
    QString m_strClientName = QStringLiteral("OrlenSuite");
    QString m_strClientVersion = QStringLiteral("5.00");
    qint32 m_nProtoLevel = 5;
    QString m_strProxyHost;
    qint32 m_nProxyPort = 80;
    QString m_strProxyUser;
    QString m_strProxyPassword;
    QString m_strEmail;
    CFreedbRecord m_record;

    QString m_strLastStatusLine;
    const std::atomic_bool *m_pCancel = nullptr;
    std::function<void(const QString &)> m_fnStatus;
    std::function<int(const CFreedbMatchArray &)> m_fnChooseMatch;
    IMessageSink *m_pSink = nullptr;
};
