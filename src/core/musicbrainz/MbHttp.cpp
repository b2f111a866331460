/*
 * Adapts the program's HTTP client to the function type the web service calls for its GET
 * requests, translating the client's errors into the reply's flags.
 */
#include "MbHttp.h"

MbHttpGet MakeMbHttpGet(const CHttpProxy &proxy, const std::atomic_bool *cancel, qint64 maxBytes)
{
    // The proxy is copied, but cancel stays a pointer: the flag must outlive the returned
    // function.
    return [proxy, cancel, maxBytes](const QString &url, const QString &userAgent) {
        CHttpRequest request;
        request.url = url;
        request.userAgent = userAgent.toUtf8();
        request.headers.append(QByteArrayLiteral("Accept: application/xml"));
        request.proxy = proxy;
        request.maxBytes = maxBytes;
        if (cancel)
            request.isCancelled = [cancel] { return cancel->load(); };
        const CHttpReply http = Http::Get(request);
        CMbHttpReply reply;
        // An HTTP error status still counts as transferred, since a reply did arrive.
        reply.transferred = http.Ok() || http.error == HttpError::HttpStatus;
        // Errors not listed here count as reached, a failure in mid-transfer for instance.
        reply.reached = http.error != HttpError::InvalidUrl && http.error != HttpError::HostNotFound
                        && http.error != HttpError::Refused && http.error != HttpError::Unreachable
                        && http.error != HttpError::ConnectTimeout && http.error != HttpError::Tls;
        reply.status = http.status;
        reply.body = http.body;
        reply.error = http.message;
        return reply;
    };
}
