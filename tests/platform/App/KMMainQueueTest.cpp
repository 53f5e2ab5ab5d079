// The Linux main queue runs blocks on the application's thread, later or while the caller waits.
#include "platform/App/KMMainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Common/Core/KVException.h"
#include "platform/App/KMPlatform.h"

namespace {

class KMMainQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallMainQueue();
        // Drops a dispatcher made earlier, so the next GetInstance builds one through the creator
        // just installed.
        KVMainQueueDispatcher::Reset();
    }

    // Processes queued events until done() holds, giving up after a generous while. processEvents
    // returns at once when nothing is queued, so the loop also waits a little between rounds.
    static void ProcessEventsUntil(const std::function<bool()>& done) {
        // The steady clock does not jump when the system time is set, so the limit is a true 20
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(KMMainQueueTest, InstallerMakesTheQtQueue) {
    EXPECT_NE(dynamic_cast<KMMainQueue*>(&KVMainQueueDispatcher::GetInstance()), nullptr);
    EXPECT_TRUE(KVMainQueueDispatcher::GetInstance().IsMainThread());
}

TEST_F(KMMainQueueTest, AsyncOnTheMainThreadRunsLaterInOrder) {
    std::vector<int> order;
    // Each block copies its own i, while order is shared by reference. The list is still empty
    // after the loop, which shows that a block queued on the main thread does not run inside the
    // call.
    for (int i = 0; i < 3; ++i) KVRunOnMainQueueAsync([&order, i] { order.push_back(i); });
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
    // Joining before any event is processed works because the async call does not wait for its
    // block. With the sync call this order would hang.
    worker.join();
    ProcessEventsUntil([&] { return calls == 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The empty function is refused while the caller can still catch the exception, rather than later
// inside the event loop.
TEST_F(KMMainQueueTest, AsyncRefusesAnEmptyFunctionInTheCaller) {
    EXPECT_THROW(KVRunOnMainQueueAsync(std::function<void()>()), std::bad_function_call);
}

// One block throws a KVException and the next a std::exception. The third runs only if neither
// left the event loop or stopped the queue.
TEST_F(KMMainQueueTest, AFailingAsyncBlockDoesNotStopTheQueue) {
    int after = 0;
    KVRunOnMainQueueAsync([] { throw KVException("failed on the main thread", 0); });
    KVRunOnMainQueueAsync([] { throw std::runtime_error("failed too"); });
    KVRunOnMainQueueAsync([&after] { ++after; });
    ProcessEventsUntil([&] { return after == 1; });
    EXPECT_EQ(after, 1);
}

TEST_F(KMMainQueueTest, SyncFromAWorkerReturnsAfterTheBlockRanOnTheMainThread) {
    std::atomic<bool> finished = false;
    std::thread::id ranOn;
    int seenByWorker = 0;
    std::thread worker([&] {
        // This local of the worker is written by the main thread through a reference. That holds
        // because the sync call returns only after the block has run, so the worker then reads 42.
        int value = 0;
        KVRunOnMainQueueSync([&] {
            ranOn = std::this_thread::get_id();
            value = 42;
        });
        seenByWorker = value;
        // Set last, after seenByWorker, because the main thread stops processing events as soon as
        // it sees this flag.
        finished = true;
    });
    // Events must be processed before the join: the worker waits for its block to run on this
    // thread, so joining first would leave both waiting for each other.
    ProcessEventsUntil([&] { return finished.load(); });
    // A failed ASSERT leaves the test with the worker still joinable, and the destructor of
    // std::thread then calls std::terminate.
    ASSERT_TRUE(finished) << "the worker is still waiting for the main queue";  // ends the process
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
            // The block throws on the main thread, but the exception has to come out of this call
            // on the worker with its type kept, or the handler below would not match.
            KVRunOnMainQueueSync([] { throw std::runtime_error("failed on the main thread"); });
        } catch (const std::runtime_error&) {
            sawRuntimeError = true;
        }
        try {
            // An empty function reports bad_function_call to the waiting thread too, instead of
            // leaving it waiting.
            KVRunOnMainQueueSync(std::function<void()>());
        } catch (const std::bad_function_call&) {
            sawBadCall = true;
        }
        finished = 1;
    });
    ProcessEventsUntil([&] { return finished == 1; });
    ASSERT_EQ(finished, 1) << "the worker is still waiting for the main queue";  // ends the process
    worker.join();
    EXPECT_TRUE(sawRuntimeError);
    EXPECT_TRUE(sawBadCall);
}

// Waiting on the main thread for the main thread would never end: it is refused at once.
TEST_F(KMMainQueueTest, SyncOnTheMainThreadIsRefusedInsteadOfDeadlocking) {
    bool ran = false;
    EXPECT_THROW(KVRunOnMainQueueSync([&] { ran = true; }), KVAssert);
    EXPECT_THROW(KVMainQueueDispatcher::GetInstance().SubmitAndWait([&] { ran = true; }), KVAssert);
    // One round of events shows that the refused blocks were not left in the queue to run later.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
