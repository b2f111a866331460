#include "HttpClient.h"

#include "HttpFailure.h"
#include "ProxySetting.h"

#include <QElapsedTimer>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using HttpFailure::Duration;
using HttpFailure::Fail;
using HttpFailure::Failure;
using HttpFailure::kMaxRedirects;

// How often the exchange wakes up to look at cancel and silence when nothing arrives.
constexpr int kPollMs = 40;

struct EasyDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct MultiDeleter
{
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// What the callbacks collect while the transfer runs.
struct Transfer
{
    QElapsedTimer clock;
    qint64 lastDataMs = -1; // -1 until connected
    curl_socket_t socket = CURL_SOCKET_BAD; // the connection's socket, to see bytes arrive
    qint64 maxBytes = 0;
    bool tooLarge = false;
    QByteArray body;
    QByteArray reason; // the reason phrase of the last status line
    QList<QPair<QByteArray, QByteArray>> headers; // of the last reply
};

size_t OnBody(char *data, size_t size, size_t count, void *context)
{
    auto *transfer = static_cast<Transfer *>(context);
    const qint64 n = qint64(size * count);
    transfer->lastDataMs = transfer->clock.elapsed();
    if (transfer->body.size() + n > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // anything but n ends the transfer
    }
    transfer->body.append(data, qsizetype(n));
    return size * count;
}

int OnSocket(void *context, curl_socket_t socket, curlsocktype purpose)
{
    if (purpose == CURLSOCKTYPE_IPCXN) {
        auto *transfer = static_cast<Transfer *>(context);
        transfer->socket = socket;
    }
    return CURL_SOCKOPT_OK;
}

int OnCloseSocket(void *context, curl_socket_t socket)
{
    auto *transfer = static_cast<Transfer *>(context);
    if (transfer->socket == socket)
        transfer->socket = CURL_SOCKET_BAD; // the number may soon belong to another file
    return ::close(socket);
}

// libcurl hands over header lines and body pieces only when they are whole; the kernel knows when
// the last byte came, so a server that trickles part of a line is not taken for a silent one.
void NoteArrivals(Transfer &transfer)
{
    if (transfer.socket == CURL_SOCKET_BAD)
        return;
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(transfer.socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return;
    transfer.lastDataMs = qMax(transfer.lastDataMs, transfer.clock.elapsed() - qint64(info.tcpi_last_data_recv));
}

size_t OnHeader(char *data, size_t size, size_t count, void *context)
{
    auto *transfer = static_cast<Transfer *>(context);
    transfer->lastDataMs = transfer->clock.elapsed();
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new reply begins (after a redirect or an interim status): only the last one counts.
        transfer->body.clear();
        transfer->headers.clear();
        // "HTTP/1.1 404 Not Found": the reason is whatever follows the code.
        const QList<QByteArray> parts = line.split(' ');
        transfer->reason = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2) : QByteArray();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        transfer->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

void SetOptions(CURL *curl, const CHttpRequest &request, const QByteArray &url, curl_slist *headers,
                Transfer &transfer, char *errorBuffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A cancel during a slow name lookup must not wait for the resolver thread to finish.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, request.connectTimeoutMs)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(qMax(1, request.deadlineMs)));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, OnSocket);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, OnCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &transfer);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!request.userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
}

// The proxy comes from the request alone; the environment's proxy variables are not used.
void SetProxy(CURL *curl, const CHttpProxy &proxy, const QByteArray &host, const QByteArray &user,
              const QByteArray &password)
{
    curl_easy_setopt(curl, CURLOPT_PROXY, host.constData());
    if (proxy.host.isEmpty())
        return;
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxy.port));
    if (proxy.user.isEmpty())
        return;
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.constData());
}

// True once the connection has been silent for longer than allowed. The clock starts when the
// request is about to go out, so a slow connect does not count as silence.
bool FellSilent(CURL *curl, Transfer &transfer, int idleTimeoutMs)
{
    if (transfer.lastDataMs < 0) {
        curl_off_t readyUs = 0;
        if (curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &readyUs) == CURLE_OK && readyUs > 0)
            transfer.lastDataMs = transfer.clock.elapsed();
        return false;
    }
    NoteArrivals(transfer);
    return idleTimeoutMs > 0 && transfer.clock.elapsed() - transfer.lastDataMs > idleTimeoutMs;
}

// Drives the transfer, waking often enough to honour cancel and silence. Returns libcurl's result;
// a cancel or a silence ends it early with reply's error set instead.
CURLcode RunTransfer(CURLM *multi, CURL *curl, const CHttpRequest &request, Transfer &transfer, CHttpReply &reply)
{
    CURLcode code = CURLE_OK;
    curl_multi_add_handle(multi, curl);
    for (bool done = false; !done;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (const CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (request.isCancelled && request.isCancelled()) {
            Fail(reply, HttpError::Cancelled, QStringLiteral("Cancelled"));
            break;
        }
        if (FellSilent(curl, transfer, request.idleTimeoutMs)) {
            Fail(reply, HttpError::Timeout,
                 QStringLiteral("%1 sent nothing for %2").arg(Http::HostPort(request.url), Duration(request.idleTimeoutMs)));
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    return code;
}

} // namespace

QByteArray CHttpReply::Header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

namespace Http {

bool Init()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

QString HostPort(const QString &url)
{
    const QUrl parsed(url);
    const int fallback = parsed.scheme() == QLatin1String("https") ? 443 : 80;
    return parsed.host() + QLatin1Char(':') + QString::number(parsed.port(fallback));
}

CHttpReply Get(const CHttpRequest &asked)
{
    // A request without a proxy of its own follows the application's setting.
    CHttpRequest request = asked;
    if (request.proxy.host.isEmpty())
        request.proxy = ProxyFor(ApplicationProxy(), request.url);
    const QString noLibrary = QStringLiteral("The network library could not be initialised");
    if (!Init())
        return Failure(HttpError::Failed, noLibrary);
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return Failure(HttpError::Failed, noLibrary);
    CURL *curl = easy.get();
    CHttpReply reply;

    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const QByteArray &line : request.headers)
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    const QByteArray url = request.url.toUtf8();
    const QByteArray proxyHost = request.proxy.host.toUtf8();
    const QByteArray proxyUser = request.proxy.user.toUtf8();
    const QByteArray proxyPassword = request.proxy.password.toUtf8();
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    SetOptions(curl, request, url, headers.get(), transfer, errorBuffer);
    SetProxy(curl, request.proxy, proxyHost, proxyUser, proxyPassword);

    transfer.clock.start();
    const CURLcode code = RunTransfer(multi.get(), curl, request, transfer, reply);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = int(status);
    const char *finalUrl = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        reply.finalUrl = QString::fromUtf8(finalUrl);
    const char *contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        reply.contentType = QByteArray(contentType);
    reply.body = std::move(transfer.body);
    reply.headers = std::move(transfer.headers);
    if (!reply.Ok())
        return reply;
    if (code != CURLE_OK) {
        HttpFailure::FromCurl(curl, code, errorBuffer, request, transfer.tooLarge, reply);
    } else if (reply.status < 200 || reply.status > 299) {
        const QString reason = QString::fromLatin1(transfer.reason);
        Fail(reply, HttpError::HttpStatus,
             QStringLiteral("%1 answered HTTP %2%3").arg(HostPort(reply.finalUrl)).arg(reply.status)
                 .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason));
    }
    return reply;
}

} // namespace Http
