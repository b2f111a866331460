/*
 * Turns a failed libcurl transfer into an HttpError kind and a sentence that names the host
 * concerned. FromCurl reads the system error and the connect time from the curl handle, picks a
 * case by curl's result code, and passes kind and text to Fail, which stores both in the caller's
 * reply. The other helpers build the pieces of text, and no state is kept between calls.
 */
#include "HttpFailure.h"

#include <cerrno>
#include <cstring>

namespace {

QString ProxyHostPort(const CHttpProxy &proxy)
{
    return QLatin1String("proxy ") + proxy.host + QLatin1Char(':') + QString::number(proxy.port);
}

// An osErrno of 0 means no system error was recorded; strerror would then describe success, so a
// general phrase takes its place.
QString SystemError(long osErrno)
{
    return osErrno != 0 ? QString::fromLocal8Bit(std::strerror(int(osErrno))) : QStringLiteral("connection failed");
}

} // namespace

namespace HttpFailure {

// "700 ms", "2 s", "2.5 s": a remaining budget of 2987 ms reads as the 3 s it was meant to be.
QString Duration(qint64 milliseconds)
{
    if (milliseconds < 1000)
        return QStringLiteral("%1 ms").arg(milliseconds);
    // Rounds to tenths of a second: 2987 gives 29.87, then 30, then 3.0, which QString::number
    // prints as "3".
    return QStringLiteral("%1 s").arg(QString::number(qRound(double(milliseconds) / 100.0) / 10.0));
}

// Sets only the kind and the sentence, so a status, headers or partial body already in reply stay
// as they are.
void Fail(CHttpReply &reply, HttpError error, const QString &message)
{
    reply.error = error;
    reply.message = message;
}

CHttpReply Failure(HttpError error, const QString &message)
{
    CHttpReply reply;
    Fail(reply, error, message);
    return reply;
}

void FromCurl(CURL *curl, CURLcode code, const char *detail, const CHttpRequest &request, bool tooLarge,
              CHttpReply &reply)
{
    const bool viaProxy = !request.proxy.host.isEmpty();
    // After a redirect the server to name is the one in finalUrl; request.url serves while
    // finalUrl is empty.
    const QString server = Http::HostPort(reply.finalUrl.isEmpty() ? request.url : reply.finalUrl);
    // With a proxy the connection is opened to the proxy, so connect failures name it and later
    // ones name the server.
    const QString peer = viaProxy ? ProxyHostPort(request.proxy) : server;
    long osErrno = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
    curl_off_t connectedUs = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectedUs);
    // detail must point to a string; an empty one gives way to curl's general text for the code.
    const QString why = QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));

    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Before a connection: a scheme other than http(s); after it: a reply without an HTTP head.
        if (connectedUs > 0)
            return Fail(reply, HttpError::Protocol, QStringLiteral("%1 sent a reply that is not valid HTTP (%2)").arg(server, why));
        [[fallthrough]];
    case CURLE_URL_MALFORMAT:
        return Fail(reply, HttpError::InvalidUrl, QStringLiteral("Not a web address that can be fetched: %1").arg(request.url));
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Fail(reply, HttpError::HostNotFound, QStringLiteral("Could not reach %1: host not found").arg(ProxyHostPort(request.proxy)));
    case CURLE_COULDNT_RESOLVE_HOST:
        return Fail(reply, HttpError::HostNotFound, QStringLiteral("Could not reach %1: host not found").arg(server));
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ECONNREFUSED)
            return Fail(reply, HttpError::Refused, QStringLiteral("Could not reach %1: connection refused").arg(peer));
        return Fail(reply, HttpError::Unreachable, QStringLiteral("Could not reach %1: %2").arg(peer, SystemError(osErrno)));
    case CURLE_OPERATION_TIMEDOUT:
        if (connectedUs == 0) {
            // Either budget can end the connect phase, so the smaller is quoted: 10000 and 30000
            // ms read as "10 s".
            const int limit = qMin(request.connectTimeoutMs, request.deadlineMs);
            return Fail(reply, HttpError::ConnectTimeout,
                        QStringLiteral("Could not reach %1: no connection within %2").arg(peer, Duration(limit)));
        }
        return Fail(reply, HttpError::Timeout,
                    QStringLiteral("%1 did not complete its reply within %2").arg(server, Duration(request.deadlineMs)));
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        // CURLE_WRITE_ERROR alone does not say why writing stopped; the caller's tooLarge flag
        // does. Without it the case breaks out to the general Failed below.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return Fail(reply, HttpError::TooLarge,
                        QStringLiteral("The reply from %1 is larger than %2 bytes").arg(server).arg(request.maxBytes));
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        // Names the host first asked for, not the hop where the chain was given up.
        return Fail(reply, HttpError::TooManyRedirects,
                    QStringLiteral("%1 redirected more than %2 times").arg(Http::HostPort(request.url)).arg(kMaxRedirects));
    case CURLE_GOT_NOTHING:
        return Fail(reply, HttpError::Cut, QStringLiteral("%1 closed the connection without a reply").arg(server));
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return Fail(reply, HttpError::Cut,
                    QStringLiteral("The connection to %1 was cut before the reply was complete (%2)").arg(server, why));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return Fail(reply, HttpError::Tls, QStringLiteral("Secure connection to %1 failed: %2").arg(server, why));
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return Fail(reply, HttpError::Protocol, QStringLiteral("%1 sent a reply that is not valid HTTP (%2)").arg(server, why));
    default:
        break;
    }
    Fail(reply, HttpError::Failed, QStringLiteral("Request to %1 failed: %2").arg(server, why));
}

} // namespace HttpFailure
