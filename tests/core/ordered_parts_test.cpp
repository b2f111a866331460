/*
 * Checks that MakePartsInOrder gives the taker its parts in the order 0, 1, 2 and so on, however
 * the workers finish, and that it ends at the first false from a maker or the taker. Each Case
 * sets the sizes and the point of failure. The test then counts the workers asked for and the
 * parts taken.
 */
#include "support/OrderedParts.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The two ways to stop differ by one in taken: a failed part 20 never reaches the taker, which
// leaves 20 parts (0 to 19), while a refused part 9 has already been recorded, which makes 10.
struct Case
{
    const char *what;
    int parts;
    int workers;
    int failingPart;  // the maker fails here (-1: never)
    int refusedPart;  // take says stop here (-1: never)
    bool workerStarts;
    bool expected;
    int taken;        // parts taken, in order from 0
};

class OrderedPartsTest : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(OrderedPartsTest, TakesPartsInOrderAndStopsAtTheFirstFalse)
{
    const Case c = GetParam();
    std::atomic_int started{0};
    const auto start = [&](int) -> PartMaker {
        ++started;
        // An empty maker says that the worker could not start. It is counted before that, so the
        // last case still expects 2 starts.
        if (!c.workerStarts)
            return PartMaker();
        return [&c](int part, QByteArray &result) {
            // Later parts finish first, so the order must come from the taker.
            QThread::usleep(unsigned(200 * ((7 - part % 8))));
            result = QByteArray::number(part);
            return part != c.failingPart;
        };
    };
    // A plain vector without a lock: the taker must not be called from two threads at once.
    std::vector<int> taken;
    const bool done = MakePartsInOrder(c.parts, c.workers, start, [&](int part, const QByteArray &result) {
        EXPECT_EQ(result, QByteArray::number(part));
        taken.push_back(part);
        return part != c.refusedPart;
    });
    EXPECT_EQ(done, c.expected) << c.what;
    ASSERT_EQ(int(taken.size()), c.taken) << c.what;
    for (int i = 0; i < c.taken; ++i)
        EXPECT_EQ(taken[size_t(i)], i) << c.what;
    // With 0 workers the calling thread still needs one maker, so 5 parts give max(1, min(0, 5)) =
    // 1. With 4 workers and 2 parts only 2 are started.
    EXPECT_EQ(started, c.parts == 0 ? 0 : std::max(1, std::min(c.workers, c.parts))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedPartsTest,
    ::testing::Values(Case{"no parts", 0, 4, -1, -1, true, true, 0},
                      Case{"on the calling thread", 5, 0, -1, -1, true, true, 5},
                      Case{"four workers, many parts", 100, 4, -1, -1, true, true, 100},
                      Case{"more workers than parts", 2, 4, -1, -1, true, true, 2},
                      Case{"a part fails", 50, 4, 20, -1, true, false, 20},
                      Case{"a part fails on the calling thread", 5, 0, 3, -1, true, false, 3},
                      Case{"the taker stops (cancel)", 50, 3, -1, 9, true, false, 10},
                      Case{"no worker can start", 10, 2, -1, -1, false, false, 0}));
