// The Linux main queue runs blocks on the application's thread, later or while the caller waits.
#include "platform/KMMainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Common/KVException.h"
#include "platform/KMPlatform.h"

namespace {

class KMMainQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Install first, then reset: the next GetInstance() must not answer a dispatcher kept from
        // before the installation.
        KMPlatform::InstallMainQueue();
        KVMainQueueDispatcher::Reset();
    }

    // Processes queued events until done() holds, for at most a generous number of rounds.
    static void ProcessEventsUntil(const std::function<bool()>& done) {
        // Each round handles events for at most 25 ms, so 400 rounds end after about 10 seconds
        // even if done() never holds. The caller is not told which way the loop ended and has to
        // check its result itself.
        for (int round = 0; round < 400 && !done(); ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
        }
    }
};

TEST_F(KMMainQueueTest, InstallerMakesTheQtQueue) {
    EXPECT_NE(dynamic_cast<KMMainQueue*>(&KVMainQueueDispatcher::GetInstance()), nullptr);
    EXPECT_TRUE(KVMainQueueDispatcher::GetInstance().IsMainThread());
}

TEST_F(KMMainQueueTest, AsyncOnTheMainThreadRunsLaterInOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) KVRunOnMainQueueAsync([&order, i] { order.push_back(i); });
    // Nothing has run yet, because this thread has not gone back to its event loop. Each block
    // holds its own copy of i, so the order in which they run can be read from the numbers.
    EXPECT_TRUE(order.empty());
    ProcessEventsUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(KMMainQueueTest, AsyncFromAWorkerRunsOnTheMainThread) {
    std::atomic<int> calls = 0;
    std::thread::id ranOn;
    std::thread worker([&] {
        EXPECT_FALSE(KVMainQueueDispatcher::GetInstance().IsMainThread());
        KVRunOnMainQueueAsync([&] {
            ranOn = std::this_thread::get_id();
            ++calls;
        });
    });
    // Joining before any event is handled works because the asynchronous call does not wait. The
    // queued block outlives its worker and uses only variables of the test itself.
    worker.join();
    ProcessEventsUntil([&] { return calls == 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(KMMainQueueTest, AsyncRefusesAnEmptyFunctionInTheCaller) {
    // The exception comes out of the call itself, not later out of the event loop, where the
    // caller could no longer be found.
    EXPECT_THROW(KVRunOnMainQueueAsync(std::function<void()>()), std::bad_function_call);
}

TEST_F(KMMainQueueTest, SyncFromAWorkerReturnsAfterTheBlockRanOnTheMainThread) {
    std::atomic<bool> finished = false;
    std::thread::id ranOn;
    int seenByWorker = 0;
    std::thread worker([&] {
        int value = 0;
        // The block writes to a local of the worker by reference, which is sound only because the
        // call returns after the block has run.
        KVRunOnMainQueueSync([&] {
            ranOn = std::this_thread::get_id();
            value = 42;
        });
        seenByWorker = value;
        finished = true;
    });
    // Events must be handled before the join. The worker waits for this thread to run its block,
    // so joining first would leave both waiting for each other.
    ProcessEventsUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(seenByWorker, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(KMMainQueueTest, SyncCarriesExceptionsBackToTheWaitingThread) {
    std::atomic<int> finished = 0;
    bool sawRuntimeError = false;
    bool sawBadCall = false;
    std::thread worker([&] {
        try {
            // Thrown while this thread handles events, the exception must reach the worker's catch
            // and not leave processEvents().
            KVRunOnMainQueueSync([] { throw std::runtime_error("failed on the main thread"); });
        } catch (const std::runtime_error&) {
            sawRuntimeError = true;
        }
        try {
            KVRunOnMainQueueSync(std::function<void()>());
        } catch (const std::bad_function_call&) {
            sawBadCall = true;
        }
        finished = 1;
    });
    ProcessEventsUntil([&] { return finished == 1; });
    worker.join();
    // The plain flags are written by the worker and read only after the join, which orders the
    // accesses.
    EXPECT_TRUE(sawRuntimeError);
    EXPECT_TRUE(sawBadCall);
}

// Waiting on the main thread for the main thread would never end: it is refused at once.
TEST_F(KMMainQueueTest, SyncOnTheMainThreadIsRefusedInsteadOfDeadlocking) {
    bool ran = false;
    EXPECT_THROW(KVRunOnMainQueueSync([&] { ran = true; }), KVAssert);
    EXPECT_THROW(KVMainQueueDispatcher::GetInstance().SubmitAndWait([&] { ran = true; }), KVAssert);
    // Gives a block that was queued in spite of the refusal its chance to run, so ran staying
    // false shows that neither was.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
