// CFreedbClient's exchange with the server: libcurl makes the connection (name resolution,
// connect); the request goes out and the reply comes in as raw bytes, so that the time-out counts
// silence byte by byte and the CDDB completion rules decide when a reply is whole.
#include "FreedbClient.h"

#include "CddbText.h"

#include <QElapsedTimer>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <poll.h>

namespace {

constexpr qsizetype kMaxReply = 1024 * 1024;
constexpr int kPollMs = 250;
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray kTerminator = QByteArrayLiteral("\r\n.\r\n");

struct CurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

int OnConnectProgress(void *cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *flag = static_cast<const std::atomic_bool *>(cancel);
    return flag && flag->load() ? 1 : 0;
}

bool WaitForSocket(curl_socket_t socket, short events)
{
    pollfd fd{socket, events, 0};
    return ::poll(&fd, 1, kPollMs) >= 0;
}

// With the status check on, a reply whose CDDB status (the first line of the body) is outside
// 210-219 has no list after it and is complete once that line has arrived.
bool IsShortReply(const QByteArray &reply)
{
    const qsizetype headerEnd = reply.indexOf(kHeaderEnd);
    if (headerEnd < 0)
        return false;
    const QByteArray body = reply.mid(headerEnd + kHeaderEnd.size());
    if (!body.contains('\n'))
        return false;
    const int status = Cddb::ReplyStatus(QString::fromLatin1(body.left(3)));
    return status < 210 || status > 219;
}

} // namespace

bool CFreedbClient::InitNetwork()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

bool CFreedbClient::SendRequest(const QString &host, qint32 port, const QByteArray &request, bool checkStatus,
                                QByteArray &reply)
{
    reply.clear();
    if (!InitNetwork() || host.isEmpty())
        return false;
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return false;
    CURL *c = curl.get();
    const QByteArray target = QStringLiteral("http://%1:%2/").arg(host).arg(port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, target.constData());
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, ""); // the target is already the proxy when there is one
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnConnectProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, m_pCancel);
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_perform(c) != CURLE_OK || curl_easy_getinfo(c, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK
        || socket == CURL_SOCKET_BAD)
        return false;

    for (qsizetype sent = 0; sent < request.size();) {
        if (IsCancelled())
            return false;
        size_t n = 0;
        const CURLcode rc = curl_easy_send(c, request.constData() + sent, size_t(request.size() - sent), &n);
        if (rc == CURLE_AGAIN) {
            WaitForSocket(socket, POLLOUT);
            continue;
        }
        if (rc != CURLE_OK)
            return false;
        sent += qsizetype(n);
    }

    QElapsedTimer sinceData;
    sinceData.start();
    char buffer[4096];
    for (;;) {
        if (IsCancelled() || sinceData.hasExpired(qint64(m_nTimeout)))
            return false;
        size_t n = 0;
        const CURLcode rc = curl_easy_recv(c, buffer, sizeof buffer, &n);
        if (rc == CURLE_AGAIN) {
            if (!WaitForSocket(socket, POLLIN))
                return false;
            continue;
        }
        if (rc != CURLE_OK || n == 0) // an error, or the server closed before the reply was whole
            return false;
        sinceData.restart();
        const qsizetype before = reply.size();
        if (before + qsizetype(n) > kMaxReply)
            return false;
        reply.append(buffer, qsizetype(n));
        if (checkStatus && IsShortReply(reply))
            return true;
        const qsizetype end = reply.indexOf(kTerminator, qMax<qsizetype>(0, before - kTerminator.size()));
        if (end >= 0) {
            reply.truncate(end);
            return true;
        }
    }
}
