/*
 * Makes numbered parts on worker threads and delivers them in order on the calling thread. Workers
 * claim the next number under one mutex, make the part unlocked and leave it in a map, where the
 * caller waits for the number it needs. One condition variable announces both a finished part and
 * new room.
 */
#include "OrderedParts.h"

#include "WorkerThreads.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

struct SharedState
{
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, QByteArray> made; // parts made and not yet taken
    int nextToMake = 0;
    int nextToTake = 0;
    int workersLeft = 0;
    int firstFailed = 0; // the first part that cannot be taken: a maker failed there, or no maker was left for it
    bool stopped = false; // makers take no new parts
};

} // namespace

bool MakePartsInOrder(int partCount, int workerCount, const std::function<PartMaker(int worker)> &startWorker,
                      const std::function<bool(int part, const QByteArray &result)> &take)
{
    if (partCount <= 0)
        return true;
    if (workerCount <= 0) {
        const PartMaker make = startWorker(0);
        if (!make)
            return false;
        for (int part = 0; part < partCount; ++part) {
            QByteArray result;
            if (!make(part, result) || !take(part, result))
                return false;
        }
        return true;
    }
    workerCount = std::min(workerCount, partCount);
    // Two parts a worker in hand keeps every worker busy while the taker writes.
    const int ahead = 2 * workerCount;
    SharedState state;
    state.workersLeft = workerCount;
    // No part has this number, so it stands for no failure.
    state.firstFailed = partCount;
    const auto work = [&](int worker) {
        const PartMaker make = startWorker(worker);
        std::unique_lock<std::mutex> lock(state.mutex);
        if (!make) {
            state.stopped = true;
            // Parts claimed earlier by other workers can still arrive: with nextToMake at 5, the
            // caller goes on through part 4 and stops at 5.
            state.firstFailed = std::min(state.firstFailed, state.nextToMake);
        }
        while (!state.stopped && state.nextToMake < partCount) {
            // Parts being made count as well as those waiting. With 3 workers and part 2 next to
            // take, parts up to 7 may be claimed.
            if (state.nextToMake - state.nextToTake >= ahead) {
                state.changed.wait(lock);
                continue;
            }
            const int part = state.nextToMake++;
            lock.unlock();
            QByteArray result;
            const bool ok = make(part, result);
            lock.lock();
            if (!ok) {
                state.stopped = true;
                // Parts can fail out of order, 6 before 4, so the lowest number wins.
                state.firstFailed = std::min(state.firstFailed, part);
            } else
                state.made.emplace(part, std::move(result));
            state.changed.notify_all();
        }
        --state.workersLeft;
        state.changed.notify_all();
    };
    CWorkerThreads workers(workerCount, work);

    bool ok = true;
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        while (state.nextToTake < partCount) {
            const auto found = state.made.find(state.nextToTake);
            // The map is searched first, so a part already made is taken even when every worker
            // has ended.
            if (found == state.made.end()) {
                // The parts before a failed one are still coming from the other makers.
                if (state.nextToTake >= state.firstFailed || state.workersLeft == 0) {
                    ok = false;
                    break;
                }
                state.changed.wait(lock);
                continue;
            }
            QByteArray result = std::move(found->second);
            state.made.erase(found);
            const int part = state.nextToTake;
            // Makers go on while the part is taken, but nextToTake moves only afterwards, so that
            // part still counts against the limit.
            lock.unlock();
            const bool taken = take(part, result);
            lock.lock();
            ++state.nextToTake;
            state.changed.notify_all();
            if (!taken) {
                ok = false;
                break;
            }
        }
        // Wakes workers still waiting for room after an early end; otherwise Join would never
        // return.
        state.stopped = true;
        state.changed.notify_all();
    }
    workers.Join();
    return ok;
}
