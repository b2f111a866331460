#pragma once

#include <functional>
#include <thread>
#include <vector>

// The core's own parallel parts: a few threads that each run one function while the thread that
// started them goes on, joined before their owner goes, however it leaves.
class CWorkerThreads final
{
public:
    CWorkerThreads() = default;
    // Starts count threads; worker i runs work(i).
    CWorkerThreads(int count, const std::function<void(int worker)> &work) { Start(count, work); }
    CWorkerThreads(const CWorkerThreads &) = delete;
    CWorkerThreads &operator=(const CWorkerThreads &) = delete;
    ~CWorkerThreads() { Join(); }

    void Start(int count, const std::function<void(int worker)> &work)
    {
        m_threads.reserve(m_threads.size() + size_t(count > 0 ? count : 0));
        for (int worker = 0; worker < count; ++worker)
            m_threads.emplace_back(work, worker);
    }
    // Waits until every thread has ended.
    void Join()
    {
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    std::vector<std::thread> m_threads;
};
