#include "BulkFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Covers the logical block size of every common disk, which direct writes must be aligned to.
constexpr size_t kAlignment = 4096;
// Blocks filled while others are written: enough to ride out a slow moment of the disk.
constexpr int kBlocks = 4;

char *NewBlock()
{
    return static_cast<char *>(std::aligned_alloc(kAlignment, size_t(CBulkFileWriter::kBlockSize)));
}

QString ErrorName(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

CBulkFileWriter::CBulkFileWriter(int fd)
    : m_fd(fd)
    , m_pCurrent(NewBlock())
{
}

CBulkFileWriter::~CBulkFileWriter()
{
    {
        // An unfinished file is given up: blocks not yet begun are not written.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free.insert(m_free.end(), m_full.begin(), m_full.end());
        m_full.clear();
    }
    StopThread();
    std::free(m_pCurrent);
    for (char *block : m_free)
        std::free(block);
}

bool CBulkFileWriter::Write(const char *data, qint64 size)
{
    while (size > 0) {
        if (!m_pCurrent)
            return Fail(ENOMEM);
        const qint64 taken = std::min(size, kBlockSize - m_nHeld);
        std::memcpy(m_pCurrent + m_nHeld, data, size_t(taken));
        m_nHeld += taken;
        data += taken;
        size -= taken;
        if (m_nHeld == kBlockSize && !Submit())
            return false;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_bFailed;
}

bool CBulkFileWriter::Fail(int error)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bFailed)
        m_error = ErrorName(error);
    m_bFailed = true;
    return false;
}

bool CBulkFileWriter::Submit()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bFailed)
        return false;
    if (!m_bWriting && !StartThread()) {
        // Without a thread of its own the writer writes on the caller's.
        lock.unlock();
        m_nHeld = 0;
        const int error = WriteBlock(m_pCurrent);
        return !error || Fail(error);
    }
    m_full.push_back(std::exchange(m_pCurrent, nullptr));
    m_nHeld = 0;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_free.empty() || m_bFailed; });
    if (m_bFailed)
        return false;
    m_pCurrent = m_free.back();
    m_free.pop_back();
    return true;
}

bool CBulkFileWriter::StartThread()
{
    for (int i = 1; i < kBlocks; ++i) {
        if (char *block = NewBlock())
            m_free.push_back(block);
    }
    try {
        m_thread.Start(1, [this](int) { WriteBlocks(); });
    } catch (const std::system_error &) {
        return false;
    }
    m_bWriting = true;
    return true;
}

void CBulkFileWriter::WriteBlocks()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_full.empty() || m_bStopping; });
        if (m_full.empty())
            return;
        char *block = m_full.front();
        m_full.pop_front();
        lock.unlock();
        const int error = WriteBlock(block);
        lock.lock();
        m_free.push_back(block);
        if (error && !m_bFailed) {
            m_error = ErrorName(error);
            m_bFailed = true;
        }
        m_changed.notify_all();
        if (m_bFailed)
            return;
    }
}

int CBulkFileWriter::WriteBlock(const char *block)
{
    if (m_mode == Mode::Undecided) {
        const int flags = fcntl(m_fd, F_GETFL);
        m_mode = flags >= 0 && fcntl(m_fd, F_SETFL, flags | O_DIRECT) == 0 ? Mode::Direct : Mode::Cached;
    }
    return WriteAll(block, kBlockSize);
}

bool CBulkFileWriter::Finish()
{
    StopThread();
    // The last bytes are rarely a whole number of blocks: they go through the cache.
    if (m_mode == Mode::Direct)
        UseCache();
    if (const int error = !m_bFailed && m_nHeld > 0 ? WriteAll(m_pCurrent, m_nHeld) : 0)
        Fail(error);
    m_nHeld = 0;
    return !m_bFailed;
}

void CBulkFileWriter::StopThread()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_changed.notify_all();
    m_thread.Join();
}

int CBulkFileWriter::WriteAll(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        // A file system may take O_DIRECT and still refuse the write (or, after a short write,
        // the unaligned rest of it): nothing of it was written, so it goes again through the cache.
        if (written < 0 && errno == EINVAL && m_mode == Mode::Direct) {
            UseCache();
            continue;
        }
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= written;
        m_nWritten += written;
    }
    if (m_mode == Mode::Cached)
        StartWriteBack();
    return 0;
}

void CBulkFileWriter::UseCache()
{
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        fcntl(m_fd, F_SETFL, flags & ~O_DIRECT);
    m_mode = Mode::Cached;
    m_nWriteBackFrom = m_nWritten;
}

// Cached bytes go to the disk while the file is written, not all at its final flush, which then
// waits for the last blocks only. Only a hint: where it is refused the flush writes everything.
void CBulkFileWriter::StartWriteBack()
{
    constexpr qint64 kWriteBackBlock = 8 * 1024 * 1024;
    if (m_nWritten - m_nWriteBackFrom < kWriteBackBlock)
        return;
    sync_file_range(m_fd, m_nWriteBackFrom, m_nWritten - m_nWriteBackFrom, SYNC_FILE_RANGE_WRITE);
    m_nWriteBackFrom = m_nWritten;
}
