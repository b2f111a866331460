/*
 * Hands out time slots one interval apart, reserving each under the mutex but waiting for it
 * outside, so waiting threads queue up without blocking one another's reservations.
 */
#include "MbRateLimiter.h"

#include <algorithm>
#include <thread>

CMbRateLimiter::CMbRateLimiter(std::chrono::milliseconds interval)
    : m_interval(interval)
{
}

CMbRateLimiter &CMbRateLimiter::Shared()
{
    static CMbRateLimiter limiter(std::chrono::seconds(1));
    return limiter;
}

bool CMbRateLimiter::Acquire(const std::atomic_bool *cancel)
{
    Clock::time_point slot;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With a one-second interval, calls at 0.0, 0.2 and 0.3 s get slots 0, 1 and 2 s.
        slot = std::max(Clock::now(), m_next);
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
