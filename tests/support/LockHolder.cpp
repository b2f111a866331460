/*
 * Opens a second database connection on its own thread and runs the locking statement there, while
 * a semaphore keeps the constructor waiting for the outcome.
 */
#include "LockHolder.h"

#include "storage/Database.h"

#include <chrono>

namespace TestSupport {

CLockHolder::CLockHolder(const QString &path, const QString &password, const char *lockSql, int holdMs)
    : m_thread([this, path, password, lockSql, holdMs] {
        QString error;
        std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, false, &error);
        m_bLocked = db && db->Execute(QString::fromLatin1(lockSql));
        // Released on failure too, or the constructor would wait for ever.
        m_held.release();
        if (!m_bLocked)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        db->Execute(QStringLiteral("COMMIT"));
    })
{
    m_held.acquire();
}

CLockHolder::~CLockHolder()
{
    m_thread.join();
}

} // namespace TestSupport
