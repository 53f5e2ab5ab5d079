/*
 * Any thread may submit blocks to a mutex-guarded queue, and the pump functions run them in order
 * on the thread that calls them. CLMainQueue installs its dispatcher as the process's instance and
 * restores the previous one when it ends. The closed dispatcher then moves to a list that is kept
 * for the life of the process.
 */
#include "tests/collab/support/CLMainQueue.h"

#include <future>
#include <vector>

#include "Common/Core/KVException.h"

namespace collabtest {

class CLMainQueue::Dispatcher : public KVMainQueueDispatcher {
public:
    void Submit(Block block) override {
        std::lock_guard lock(mutex);
        if (closed) return;
        blocks.push_back(std::move(block));
        changed.notify_all();
    }
    // The outcome travels back through the promise, so an exception thrown by the block is
    // rethrown in the waiting thread. The pumping thread must not call this, as it would wait for
    // a block that only it can run.
    void SubmitAndWait(Block block) override {
        {
            std::lock_guard lock(mutex);
            if (closed) throw KVException("the main queue has ended", 0);
        }
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        Submit([block = std::move(block), done] {
            try {
                block();
                done->set_value();
            } catch (...) {
                done->set_exception(std::current_exception());
            }
        });
        finished.get();
    }
    bool IsMainThread() const override { return std::this_thread::get_id() == main; }

    bool RunOne(std::chrono::milliseconds wait) {
        Block block;
        {
            std::unique_lock lock(mutex);
            // The mutex is released during the wait, so other threads can submit meanwhile.
            if (!changed.wait_for(lock, wait, [this] { return !blocks.empty(); })) return false;
            block = std::move(blocks.front());
            blocks.pop_front();
        }
        // The block runs without the mutex, so it may itself submit more. A std::exception from a
        // posted block is dropped here and the pumping goes on.
        try {
            block();
        } catch (const std::exception&) {
        }
        return true;
    }

    // Drops what is queued (a thread waiting for a block of it gets broken_promise) and all that
    // comes later.
    void Close() {
        // The swapped-out blocks are destroyed after the lock is released, so a destructor that
        // calls Submit cannot deadlock.
        std::deque<Block> dropped;
        {
            std::lock_guard lock(mutex);
            closed = true;
            dropped.swap(blocks);
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> blocks;
    bool closed = false;
    // The constructing thread counts as the main one, so the queue must be made on the thread that
    // pumps it.
    std::thread::id main = std::this_thread::get_id();
};

namespace {

// The dispatchers of the queues that have ended, closed: a thread that looked one up just before
// its queue ended still finds it (a few hundred bytes a test).
std::mutex retiredMutex;
std::vector<std::unique_ptr<KVMainQueueDispatcher>>& Retired() {
    // Never deleted, so static destruction at exit does not take the dispatchers from threads
    // still running.
    static auto* retired = new std::vector<std::unique_ptr<KVMainQueueDispatcher>>();
    return *retired;
}

}  // namespace

CLMainQueue::CLMainQueue() {
    auto dispatcher = std::make_unique<Dispatcher>();
    mDispatcher = dispatcher.get();
    mPrevious = KVMainQueueDispatcher::ExchangeInstance(std::move(dispatcher));
}

CLMainQueue::~CLMainQueue() {
    PumpFor(0.05);
    // The previous instance goes back before the close, so new lookups no longer reach the
    // dispatcher that is ending.
    std::unique_ptr<KVMainQueueDispatcher> own =
        KVMainQueueDispatcher::ExchangeInstance(std::move(mPrevious));
    mDispatcher->Close();
    std::lock_guard lock(retiredMutex);
    Retired().push_back(std::move(own));
}

bool CLMainQueue::PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The predicate is tested before the clock, so a condition that already holds answers true
    // even with no time left. The clock is read only between blocks, so a long block can overrun
    // the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        mDispatcher->RunOne(std::chrono::milliseconds(10));
    }
    return true;
}

void CLMainQueue::PumpFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) mDispatcher->RunOne(std::chrono::milliseconds(5));
}

}  // namespace collabtest
