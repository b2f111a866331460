#pragma once

#include <QSemaphore>
#include <QString>
#include <thread>

namespace TestSupport {

// A second connection, on a thread of its own, that runs lockSql (a BEGIN ...), holds the lock
// for holdMs and then commits: what another program saving into the catalog looks like. The
// constructor returns once the lock is held (or could not be taken).
class CLockHolder
{
public:
    CLockHolder(const QString &path, const QString &password, const char *lockSql, int holdMs);
    ~CLockHolder();
    CLockHolder(const CLockHolder &) = delete;
    CLockHolder &operator=(const CLockHolder &) = delete;

    bool Locked() const { return m_bLocked; }

private:
    QSemaphore m_held;
    bool m_bLocked = false;
    std::thread m_thread;
};

} // namespace TestSupport
