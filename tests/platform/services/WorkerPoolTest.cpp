// The pool runs every piece exactly once and returns only when all are done,
// whatever the number of threads and pieces, and from inside a piece too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/services/WorkerPool.hpp"

namespace {

using engine::WorkerPool;

TEST(WorkerPoolTest, EveryPieceRunsOnceAndIsDoneOnReturn) {
    for (int helpers : {0, 1, 3}) {
        WorkerPool pool(helpers);
        // The calling thread counts as a lane, so a pool with 0 helpers still has one and can do
        // the work.
        EXPECT_EQ(pool.lanes(), helpers + 1);
        for (int pieces : {0, 1, 2, 7, 64}) {
            // Repeating on the same pool gives a helper that is late from one run the chance to
            // disturb the next.
            for (int round = 0; round < 20; ++round) {
                std::vector<std::atomic<int>> ran(static_cast<size_t>(pieces));
                pool.run(pieces, [&](int i) { ran[static_cast<size_t>(i)].fetch_add(1); });
                for (int i = 0; i < pieces; ++i)
                    ASSERT_EQ(ran[static_cast<size_t>(i)].load(), 1)
                        << "piece " << i << " of " << pieces << " with " << helpers << " helpers";
            }
        }
    }
}

TEST(WorkerPoolTest, PiecesShareTheWorkAcrossThreads) {
    WorkerPool pool(3);
    std::atomic<int> inside{0}, most{0};
    pool.run(8, [&](int) {
        const int now = ++inside;
        // Raises most to now without a lock. A failed exchange reloads seen, and the loop ends
        // once another thread has stored a value at least as large.
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        // Holds each piece long enough for others to start beside it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --inside;
    });
    EXPECT_GT(most.load(), 1) << "no two pieces ever ran at once";
}

TEST(WorkerPoolTest, ACallFromInsideAPieceOrFromAnotherThreadStillFinishes) {
    WorkerPool pool(2);
    std::atomic<int> inner{0};
    // Four outer pieces can occupy all 3 lanes, so an inner run must not wait for a free one. 4
    // times 3 gives 12.
    pool.run(4, [&](int) { pool.run(3, [&](int) { ++inner; }); });
    EXPECT_EQ(inner.load(), 12);

    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int round = 0; round < 50; ++round) pool.run(5, [&](int) { ++total; });
        });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(total.load(), 4 * 50 * 5);
}

}  // namespace
