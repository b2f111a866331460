// CFreedbClient::ReceiveReply over libcurl: one HTTP/1.0 GET, the CDDB completion rules, the
// inactivity time-out and the cancel flag.
#include "FreedbClient.h"

#include "CddbText.h"

#include <QElapsedTimer>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

constexpr qsizetype kMaxReply = 1024 * 1024;
const QByteArray kTerminator = QByteArrayLiteral("\r\n.\r\n");

struct Transfer
{
    CURL *curl = nullptr;
    bool checkStatus = false;
    quint32 timeout = 2000;
    const std::atomic_bool *cancel = nullptr;
    QByteArray body;
    bool complete = false;
    bool requestSent = false;
    QElapsedTimer sinceData;
};

// Whether the body received so far is a whole reply; cuts the terminator off when it has come.
bool CheckComplete(Transfer &t, qsizetype searchFrom)
{
    if (t.checkStatus) {
        const qsizetype lineEnd = t.body.indexOf('\n');
        if (lineEnd >= 0) {
            const int status = Cddb::ReplyStatus(QString::fromLatin1(t.body.left(3)));
            if (status < 210 || status > 219)
                return true;
        }
    }
    const qsizetype end = t.body.indexOf(kTerminator, qMax<qsizetype>(0, searchFrom - kTerminator.size()));
    if (end < 0)
        return false;
    t.body.truncate(end);
    return true;
}

size_t OnData(char *data, size_t size, size_t count, void *user)
{
    Transfer &t = *static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    t.sinceData.restart();
    if (t.body.size() + qsizetype(bytes) > kMaxReply)
        return 0;
    const qsizetype before = t.body.size();
    t.body.append(data, qsizetype(bytes));
    if (CheckComplete(t, before)) {
        t.complete = true;
        return 0; // stop here: the rest of the connection is not needed
    }
    return bytes;
}

int OnProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    Transfer &t = *static_cast<Transfer *>(user);
    if (t.cancel && t.cancel->load())
        return 1;
    // The silence is measured from the moment the request goes out, not while connecting.
    if (!t.requestSent) {
        curl_off_t pretransfer = 0;
        if (curl_easy_getinfo(t.curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK && pretransfer > 0) {
            t.requestSent = true;
            t.sinceData.restart();
        }
        return 0;
    }
    return t.sinceData.hasExpired(qint64(t.timeout)) ? 1 : 0;
}

struct CurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

bool CFreedbClient::InitNetwork()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

bool CFreedbClient::ReceiveReply(const QString &url, const QStringList &headers, bool checkStatus, QByteArray &body)
{
    body.clear();
    if (!InitNetwork())
        return false;
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return false;

    // libcurl adds "Accept" and, through a proxy, "Proxy-Connection"; the request carries only
    // the lines the protocol needs.
    curl_slist *list = curl_slist_append(nullptr, "Accept:");
    list = curl_slist_append(list, "Proxy-Connection:");
    for (const QString &header : headers)
        list = curl_slist_append(list, header.toUtf8().constData());
    const std::unique_ptr<curl_slist, SlistDeleter> headerList(list);

    Transfer t;
    t.curl = curl.get();
    t.checkStatus = checkStatus;
    t.timeout = m_nTimeout;
    t.cancel = m_pCancel;
    t.sinceData.start();

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray proxy = m_strProxyHost.toUtf8();
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (!m_strProxyHost.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, long(m_nProxyPort));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // never an http_proxy from the environment
    }

    curl_easy_perform(c);
    body = t.body;
    return t.complete;
}
