#pragma once

#include <atomic>
#include <chrono>
#include <mutex>

// Spaces requests at least one interval apart. The web service asks for at most one request a
// second from a client, so every lookup of the process shares one limiter.
class CMbRateLimiter
{
public:
    explicit CMbRateLimiter(std::chrono::milliseconds interval);
    CMbRateLimiter(const CMbRateLimiter &) = delete;
    CMbRateLimiter &operator=(const CMbRateLimiter &) = delete;

    // The process's limiter for the web service: one request a second.
    static CMbRateLimiter &Shared();

    // Waits for the next free slot and takes it. False when cancel is set while waiting.
    bool Acquire(const std::atomic_bool *cancel = nullptr);

private:
    using Clock = std::chrono::steady_clock;
    const std::chrono::milliseconds m_interval;
    std::mutex m_mutex;
    Clock::time_point m_next{};
};
