#include "collab/Net/KVBlockingQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A reader looping on Pop while the queue is held sleeps until it is let go, then takes what
// arrived meanwhile in order. Before, an interrupted queue answered at once every time and its
// reader spun for as long as the queue was held (a mouse button held down in a shared script).
TEST(KVBlockingQueueTest, AHeldQueueKeepsItsReaderAsleepAndLosesNothing) {
    KVBlockingQueue<int> queue;
    queue.SetState(KVBlockingQueue<int>::kStateInterrupted);
    std::atomic<int> answersWhileHeld{0};
    std::atomic<bool> held{true};
    std::vector<int> taken;
    std::atomic<std::size_t> count{0};
    std::thread reader([&] {
        for (;;) {
            int item = 0;
            const auto popped = queue.Pop(item);
            if (popped == KVBlockingQueue<int>::kClosed) break;
            if (popped == KVBlockingQueue<int>::kNothing) {
                if (held) ++answersWhileHeld;
                continue;
            }
            taken.push_back(item);
            ++count;
        }
    });
    queue.Push(1);
    queue.Push(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    held = false;
    queue.SetState(KVBlockingQueue<int>::kStateOpen);
    queue.Push(3);
    while (queue.GetState() == KVBlockingQueue<int>::kStateOpen) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (count == 3) queue.Close();
    }
    reader.join();
    // Each push wakes the reader once at most; a spinning reader answers thousands of times.
    EXPECT_LE(answersWhileHeld.load(), 3);
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
}

}  // namespace
