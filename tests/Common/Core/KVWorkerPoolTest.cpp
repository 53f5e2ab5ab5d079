/*
 * Checks that a worker pool starts threads only as tasks need them, keeps to its limit, and
 * returns results and exceptions through the future of each task. Tasks go in through Submit and
 * may finish in any order, so the tests compare results by future and not by completion. Leaving a
 * pool's scope is part of several checks, since its destructor finishes the queued work; whatever
 * the tasks refer to is therefore declared before the pool. The last case runs in a child process,
 * because it takes away the address space that a new thread would need.
 */
#include "Common/Core/KVWorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/support/KVNoRoomForThreads.h"

namespace {

// Counts the tasks running at once and the most seen.
class Concurrency {
public:
    // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends either
    // when now is stored or when another thread has recorded at least as much: with now 2 and a
    // stored 3 nothing is written.
    void Enter() {
        const int now = ++mRunning;
        int seen = mMost.load();
        while (now > seen && !mMost.compare_exchange_weak(seen, now)) {
        }
    }
    void Leave() { --mRunning; }
    int GetMost() const { return mMost; }

private:
    std::atomic<int> mRunning{0};
    std::atomic<int> mMost{0};
};

TEST(KVWorkerPoolTest, ThousandsOfTasksRunOnNoMoreThreadsThanTheLimit) {
    Concurrency concurrency;
    std::vector<std::future<int>> results;
    {
        KVWorkerPool pool(3);
        EXPECT_EQ(3u, pool.GetThreadLimit());
        for (int task = 0; task < 5000; ++task) {
            results.push_back(pool.Submit([&concurrency, task] {
                concurrency.Enter();
                // volatile keeps the compiler from removing the loop, so each task lasts long
                // enough for tasks to overlap.
                volatile int sum = 0;
                for (int i = 0; i < 200; ++i) sum = sum + i;
                concurrency.Leave();
                return task * 2;
            }));
        }
        EXPECT_LE(pool.GetThreadsStarted(), 3u);
        // Taken in the order submitted, the results do not depend on which thread ran them.
        for (int task = 0; task < 5000; ++task) EXPECT_EQ(task * 2, results[task].get());
    }
    EXPECT_LE(concurrency.GetMost(), 3);
    EXPECT_GE(concurrency.GetMost(), 1);
}

TEST(KVWorkerPoolTest, AFewTasksStartNoMoreThreadsThanThereAreTasks) {
    KVWorkerPool pool(16);
    pool.Submit([] {}).get();
    EXPECT_EQ(1u, pool.GetThreadsStarted());
    // A limit of 0 selects the hardware thread count, which is reported as at least 1.
    EXPECT_EQ(KVWorkerPool::GetHardwareThreads(), KVWorkerPool(0).GetThreadLimit());
    EXPECT_GE(KVWorkerPool::GetHardwareThreads(), 1u);
}

TEST(KVWorkerPoolTest, ALaterTaskMayFinishFirstWithoutChangingTheOrderOfResults) {
    std::mutex mutex;
    std::condition_variable changed;
    bool secondDone = false;
    KVWorkerPool pool(2);
    // The first task cannot end before the second has run, so this needs two threads; with one it
    // would wait forever.
    std::future<int> first = pool.Submit([&] {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return secondDone; });
        return 1;
    });
    std::future<int> second = pool.Submit([&] {
        {
            // The flag is set under the mutex so that the change cannot fall between the waiter's
            // test of it and its going to sleep, which would lose the wake-up.
            const std::lock_guard lock(mutex);
            secondDone = true;
        }
        changed.notify_all();
        return 2;
    });
    EXPECT_EQ(1, first.get());
    EXPECT_EQ(2, second.get());
}

TEST(KVWorkerPoolTest, ATasksExceptionComesBackThroughItsFutureAndTheOthersStillRun) {
    KVWorkerPool pool(2);
    std::future<void> failing = pool.Submit([] { throw std::runtime_error("damaged picture"); });
    std::future<int> fine = pool.Submit([] { return 7; });
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(7, fine.get());
}

TEST(KVWorkerPoolTest, TheDestructorRunsEveryQueuedTask) {
    std::atomic<int> ran{0};
    {
        KVWorkerPool pool(1);
        // The futures are dropped at once, so nothing here waits for a task; only the pool's
        // destructor can bring the count to 100 on its single thread.
        for (int task = 0; task < 100; ++task) pool.Submit([&ran] { ++ran; });
    }
    EXPECT_EQ(100, ran.load());
}

// In a fresh process whose address space may grow by a megabyte only, so that no thread stack
// fits: exits with 3 when the first task's submission threw the system error.
[[noreturn]] void SubmitWithNoRoomForAThread() {
    // Built before the space is limited, so that a failure can come only from starting the thread
    // in Submit.
    KVWorkerPool pool(4);
    kvtest::LeaveNoRoomForAThread();
    try {
        pool.Submit([] {});
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        // _Exit skips destructors and exit handlers, so the child ends with this code alone: 3
        // when no thread was counted as started, 4 when one was, and 5 below when nothing was
        // thrown.
        std::_Exit(pool.GetThreadsStarted() == 0 ? 3 : 4);
    }
    std::_Exit(5);
}

TEST(KVWorkerPoolTest, APoolThatCannotStartAnyThreadThrowsSystemError) {
#ifdef KORVEL_UNDER_SANITIZER
    GTEST_SKIP() << "a sanitizer's reserved address space leaves no room to limit";
#else
    // The threadsafe style runs the test binary again for the child, so the child has no threads
    // from earlier tests, and the limit never touches this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SubmitWithNoRoomForAThread(), testing::ExitedWithCode(3), "^thread constructor failed");
#endif
}

}  // namespace
