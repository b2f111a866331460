#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 (a free port) for the CDDB client tests. It serves one
// connection at a time from its own thread; every wait is bounded and ends when it is destroyed.
class CCddbTestServer
{
public:
    enum class Mode {
        Normal,      // the whole reply, then close
        Silent,      // nothing for holdMs, then the whole reply
        Drip,        // one byte every intervalMs
        CloseMidway  // the first half of the reply, then close
    };
    struct Reply
    {
        QByteArray bytes;
        Mode mode = Mode::Normal;
        int holdMs = 0;
        int intervalMs = 0;
    };
    using Handler = std::function<Reply(const QByteArray &request)>;

    explicit CCddbTestServer(Handler handler);
    ~CCddbTestServer();
    CCddbTestServer(const CCddbTestServer &) = delete;
    CCddbTestServer &operator=(const CCddbTestServer &) = delete;

    quint16 Port() const { return m_port; }
    // The request heads received so far (request line and headers).
    QStringList Requests() const;

    // An HTTP/1.0 reply around a CDDB body.
    static QByteArray HttpReply(const QByteArray &cddbBody);
    // A fixture of tests/fixtures/cddb as a server sends it: CR LF line ends and, for a 21x
    // reply, the terminating "." line.
    static QByteArray FixtureBody(const QString &name);
    static QByteArray FixtureReply(const QString &name) { return HttpReply(FixtureBody(name)); }

private:
    void Run();
    void Serve(int client);
    bool Wait(int milliseconds) const;

    Handler m_handler;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic_bool m_stop{false};
    mutable std::mutex m_mutex;
    QStringList m_requests;
    std::thread m_thread;
};

// A loopback port where a connect never completes: the socket listens with its backlog filled by
// connections of its own and never accepts, so the kernel drops every further SYN.
class CUnacceptedListener
{
public:
    CUnacceptedListener();
    ~CUnacceptedListener();
    CUnacceptedListener(const CUnacceptedListener &) = delete;
    CUnacceptedListener &operator=(const CUnacceptedListener &) = delete;

    quint16 Port() const { return m_port; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
};

// A loopback port where nothing listens: a connect is refused at once.
quint16 RefusingPort();
