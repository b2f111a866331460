#pragma once

#include "CdToc.h"
#include "FreedbQuery.h"
#include "FreedbRecord.h"
#include "net/HttpClient.h"

#include <QByteArray>
#include <QDeadlineTimer>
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
    // The CGI's address with a query. The host may name its scheme ("https://host"); without
    // one, port 443 means https and any other port http.
    QString Url(const QString &query) const;
};

// The freedb client of one lookup: CDDB query and read over HTTP, one request per exchange.
// Everything blocks; run it off the user-interface thread. A cancel flag, when set, ends a
// running exchange within a fraction of a second.
class CFreedbClient
{
public:
    CFreedbClient();
    virtual ~CFreedbClient() = default;
    CFreedbClient(const CFreedbClient &) = delete;
    CFreedbClient &operator=(const CFreedbClient &) = delete;

    // Time-out, protocol level and e-mail from the settings.
    void ApplySettings(const CSettings &settings);
    // The longest silence of a server and the longest connect; a whole lookup may take 15 times
    // as long, at most 30 s.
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

    // The first line of the last reply body (its CDDB status line); empty when none arrived.
    const QString &LastStatusLine() const { return m_strLastStatusLine; }
    // Why the last query or read failed: the server and what happened, or the server's own
    // error text. Empty after success and after a query that found no match (202).
    const QString &LastError() const { return m_strLastError; }
    bool IsCancelled() const { return m_pCancel && m_pCancel->load(); }
    const CFreedbRecord &Record() const { return m_record; }

protected:
    virtual QString LogonUserName() const;
    virtual QString NetworkHostName() const;

private:
    // One GET of the CGI with the command and the hello. The body is the reply's text; a list
    // reply (status 210-219) must end with its terminating "." line, which is cut off. False
    // with LastError() set when the server could not be asked or the reply is not whole.
    bool Exchange(const CFreedbServer &server, const QString &command, QString &body);
    CHttpRequest MakeRequest(const QString &url) const;
    // How long a whole lookup may take with this time-out.
    static int LookupBudgetMs(quint32 timeout);
    void SetStatus(const QString &text) const;

    quint32 m_nTimeout = 2000;
    QString m_strClientName = QStringLiteral("OrlenSuite");
    QString m_strClientVersion = QStringLiteral("5.00");
    qint32 m_nProtoLevel = 5;
    CHttpProxy m_proxy;
    QString m_strEmail;
    CFreedbRecord m_record;
    QDeadlineTimer m_lookupDeadline{QDeadlineTimer::Forever}; // set while LookupDisc runs

    QString m_strLastStatusLine;
    QString m_strLastError;
    const std::atomic_bool *m_pCancel = nullptr;
    std::function<void(const QString &)> m_fnStatus;
    std::function<int(const CFreedbMatchArray &)> m_fnChooseMatch;
    IMessageSink *m_pSink = nullptr;
};
