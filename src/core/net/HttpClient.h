#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// An HTTP proxy; an empty host means straight to the server. Basic authentication is sent only
// when the user is not empty.
struct CHttpProxy
{
    QString host;
    qint32 port = 80;
    QString user;
    QString password;
};

struct CHttpRequest
{
    QString url;                 // http:// or https://
    QList<QByteArray> headers;   // extra header lines, "Name: value"
    QByteArray userAgent;
    CHttpProxy proxy;
    int connectTimeoutMs = 10000; // name resolution and connect (and the TLS handshake)
    int deadlineMs = 30000;       // the whole exchange, redirects included
    int idleTimeoutMs = 0;        // longest silence once connected; 0: no limit of its own
    qint64 maxBytes = 1024 * 1024; // the body; a larger reply fails as TooLarge
    // Asked every few tens of milliseconds while the exchange runs; true ends it as Cancelled.
    std::function<bool()> isCancelled;
};

enum class HttpError {
    None,
    InvalidUrl,
    HostNotFound,
    Refused,
    Unreachable,     // the connect failed otherwise (no route, network down)
    ConnectTimeout,
    Timeout,         // the deadline passed, or the server fell silent for longer than allowed
    Cut,             // the connection closed or broke before the reply was whole
    HttpStatus,      // a reply arrived, with a status outside 200-299
    TooLarge,
    TooManyRedirects,
    Tls,
    Protocol,        // not a valid HTTP reply
    Cancelled,
    Failed
};

struct CHttpReply
{
    HttpError error = HttpError::None;
    int status = 0;       // the last HTTP status received; 0 when none
    QString finalUrl;     // after redirects
    QByteArray contentType;
    QByteArray body;      // also the body of an error status
    QList<QPair<QByteArray, QByteArray>> headers; // of the last reply, names as sent
    QString message;      // on failure: the server (host:port) and what happened

    bool Ok() const { return error == HttpError::None; }
    // The value of a header of the last reply (the name in any case); empty when absent.
    QByteArray Header(const QByteArray &name) const;
};

// One small client over libcurl for every web exchange of the program. Blocking; run it off the
// user-interface thread.
namespace Http {

// Initialises libcurl once per process; false when it cannot be.
bool Init();

// GET of request.url, following at most 3 redirects over http and https.
CHttpReply Get(const CHttpRequest &request);

// "host:port" of a URL, the port filled in from the scheme when the URL has none.
QString HostPort(const QString &url);

} // namespace Http
