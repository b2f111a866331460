/*
 * Provides local TCP endpoints that behave well or badly on demand, for testing a CDDB client. The
 * main server runs on its own thread and serves one connection at a time: it reads the request
 * header, records it, asks the handler for a reply and sends that in the way the reply's mode
 * says. The request list is shared with the test thread under a mutex, and a stop flag, polled in
 * short steps, ends every wait early. Two further helpers offer a port where connecting hangs and
 * one where it is refused.
 */
#include "CddbTestServer.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

CCddbTestServer::CCddbTestServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() then reads back.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(m_listener, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, since Run() uses the listening socket at once. The handler is called on this
    // thread, not on the test's.
    m_thread = std::thread([this] { Run(); });
}

CCddbTestServer::~CCddbTestServer()
{
    m_stop = true;
    // Joined before the socket is closed, because Run() may still be polling it.
    m_thread.join();
    ::close(m_listener);
}

QStringList CCddbTestServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QByteArray CCddbTestServer::HttpReply(const QByteArray &cddbBody)
{
    return QByteArrayLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n") + cddbBody;
}

QByteArray CCddbTestServer::FixtureBody(const QString &name)
{
    QFile file(TestSupport::FixturePath(QStringLiteral("cddb/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray body = file.readAll();
    // Line ends are first reduced to LF; otherwise an existing CRLF would turn into CR CR LF in
    // the next step.
    body.replace("\r\n", "\n");
    body.replace("\n", "\r\n");
    // In CDDB, codes such as 210 and 211 announce a multi-line reply, which ends with a dot on a
    // line of its own. The fixture's text has to end with a line break for that to work out.
    if (body.startsWith("21"))
        body += ".\r\n";
    return body;
}

// Sleeps in short steps; false when the server is being stopped.
bool CCddbTestServer::Wait(int milliseconds) const
{
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(milliseconds)) {
        if (m_stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !m_stop;
}

void CCddbTestServer::Run()
{
    while (!m_stop) {
        pollfd listener{m_listener, POLLIN, 0};
        // The 20 ms limit brings the loop back to m_stop even when no client ever connects.
        if (::poll(&listener, 1, 20) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

void CCddbTestServer::Serve(int client)
{
    QByteArray request;
    QElapsedTimer timer;
    timer.start();
    // Reads up to the blank line that ends the header. After 3 seconds, whatever has arrived is
    // recorded and answered all the same, but a client that closes early is dropped unrecorded.
    while (!request.contains("\r\n\r\n") && !timer.hasExpired(3000) && !m_stop) {
        pollfd fd{client, POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, qsizetype(n));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.append(QString::fromUtf8(request));
    }
    // Called after the lock is released, so a handler may itself call Requests() without a
    // deadlock.
    const Reply reply = m_handler(request);
    const auto send = [client](const char *data, qsizetype size) {
        // MSG_NOSIGNAL turns a write to a client that has hung up into an error instead of a
        // SIGPIPE, which would end the test process.
        return ::send(client, data, size_t(size), MSG_NOSIGNAL) == ssize_t(size);
    };
    switch (reply.mode) {
    case Mode::Normal:
        send(reply.bytes.constData(), reply.bytes.size());
        break;
    case Mode::Silent:
        if (Wait(reply.holdMs))
            send(reply.bytes.constData(), reply.bytes.size());
        break;
    case Mode::Drip:
        // One byte per interval: 100 bytes at 50 ms take about 5 seconds. A failed send or a
        // stopping server ends it early.
        for (qsizetype i = 0; i < reply.bytes.size(); ++i) {
            if (!send(reply.bytes.constData() + i, 1) || !Wait(reply.intervalMs))
                break;
        }
        break;
    case Mode::CloseMidway:
        // Integer division, so 101 bytes send the first 50.
        send(reply.bytes.constData(), reply.bytes.size() / 2);
        break;
    }
    ::shutdown(client, SHUT_RDWR);
}

namespace {

sockaddr_in LoopbackAddress(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

quint16 BoundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

CUnacceptedListener::CUnacceptedListener()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(m_listener, 0);
    m_port = BoundPort(m_listener);
    address = LoopbackAddress(m_port);
    // Each filler completes its handshake into the accept queue until the queue is full; the
    // filler that finds it full stays unconnected, which is what every later client sees too.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because connect() would otherwise hang here on the filler that finds the
        // queue full.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        m_fillers.push_back(filler);
        // Gives the handshake time to finish, so that the fillers enter the queue one after
        // another.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CUnacceptedListener::~CUnacceptedListener()
{
    for (const int filler : m_fillers)
        ::close(filler);
    ::close(m_listener);
}

quint16 RefusingPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    ::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address);
    const quint16 port = BoundPort(probe);
    ::close(probe); // bound but never listening: nothing answers there once it is closed
    return port;
}
