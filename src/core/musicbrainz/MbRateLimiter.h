#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>

// Spaces requests at least one interval apart. The web service asks for at most one request a
// second from a client, so every lookup of the process shares one limiter, and the processes of
// the user (a shell loop over the command-line tool, the program beside it) share the time of
// the next free slot through a small file under an advisory lock.
class CMbRateLimiter
{
public:
    // sharedFile: where the next free slot is kept for other processes; empty for this process
    // alone.
    explicit CMbRateLimiter(std::chrono::milliseconds interval, QString sharedFile = QString());
    CMbRateLimiter(const CMbRateLimiter &) = delete;
    CMbRateLimiter &operator=(const CMbRateLimiter &) = delete;

    // The user's limiter for the web service: one request a second, kept in the cache folder.
    static CMbRateLimiter &Shared();

    // Waits for the next free slot and takes it. False when cancel is set while waiting.
    bool Acquire(const std::atomic_bool *cancel = nullptr);

private:
    using Clock = std::chrono::steady_clock;
    // Takes the next slot of the processes sharing the file, from earliest on; earliest when the
    // file cannot be used (the process then spaces its own requests only).
    Clock::time_point TakeSharedSlot(Clock::time_point earliest) const;

    const std::chrono::milliseconds m_interval;
    const QString m_strSharedFile;
    std::mutex m_mutex;
    Clock::time_point m_next{};
};
