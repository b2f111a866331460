#include "MbRateLimiter.h"

#include "settings/ProgramInfo.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

qint64 Milliseconds(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A queue of a few dozen processes waits that long; a slot further off was written before the
// clock was set back.
constexpr int kBelievableSlots = 60;

// Closes the file, and so lets go of its lock, on every way out.
class CLockedFile final
{
public:
    explicit CLockedFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CLockedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CLockedFile(const CLockedFile &) = delete;
    CLockedFile &operator=(const CLockedFile &) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The number the file holds; 0 when it holds none.
    qint64 Read() const
    {
        char text[32] = {};
        const ssize_t got = ::pread(m_fd, text, sizeof text - 1, 0);
        return got > 0 ? QByteArray(text, int(got)).trimmed().toLongLong() : 0;
    }
    void Write(qint64 value) const
    {
        const QByteArray text = QByteArray::number(value) + '\n';
        if (::pwrite(m_fd, text.constData(), size_t(text.size()), 0) == text.size())
            (void)::ftruncate(m_fd, text.size());
    }

private:
    int m_fd;
};

} // namespace

CMbRateLimiter::CMbRateLimiter(std::chrono::milliseconds interval, QString sharedFile)
    : m_interval(interval), m_strSharedFile(std::move(sharedFile))
{
}

CMbRateLimiter &CMbRateLimiter::Shared()
{
    static CMbRateLimiter limiter(std::chrono::seconds(1), [] {
        const QString folder = CProgramInfo::GetCacheDir();
        QDir().mkpath(folder);
        return folder + QStringLiteral("musicbrainz-next-request");
    }());
    return limiter;
}

// The file holds the wall clock's time, which every process and every boot of the machine share.
CMbRateLimiter::Clock::time_point CMbRateLimiter::TakeSharedSlot(Clock::time_point earliest) const
{
    if (m_strSharedFile.isEmpty())
        return earliest;
    const CLockedFile file(m_strSharedFile);
    if (!file.IsOpen())
        return earliest;
    const Clock::time_point now = Clock::now();
    const qint64 wallNow = Milliseconds(std::chrono::system_clock::now());
    const qint64 interval = m_interval.count();
    const qint64 wallEarliest = wallNow + std::chrono::duration_cast<std::chrono::milliseconds>(earliest - now).count();
    const qint64 stored = file.Read();
    const qint64 slot = stored <= wallNow + kBelievableSlots * interval ? std::max(wallEarliest, stored) : wallEarliest;
    file.Write(slot + interval);
    return std::max(earliest, now + std::chrono::milliseconds(slot - wallNow));
}

bool CMbRateLimiter::Acquire(const std::atomic_bool *cancel)
{
    Clock::time_point slot;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        slot = TakeSharedSlot(std::max(Clock::now(), m_next));
        m_next = slot + m_interval;
    }
    // Short sleeps, so a cancel ends the wait at once.
    constexpr auto step = std::chrono::milliseconds(50);
    for (;;) {
        if (cancel && cancel->load())
            return false;
        const Clock::time_point now = Clock::now();
        if (now >= slot)
            return true;
        std::this_thread::sleep_for(std::min<Clock::duration>(step, slot - now));
    }
}
