#include "tests/collab/support/CLMainQueue.h"

#include <future>

namespace collabtest {

class CLMainQueue::Dispatcher : public KVMainQueueDispatcher {
public:
    void Submit(Block block) override {
        std::lock_guard lock(mutex);
        blocks.push_back(std::move(block));
        changed.notify_all();
    }
    void SubmitAndWait(Block block) override {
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
            if (!changed.wait_for(lock, wait, [this] { return !blocks.empty(); })) return false;
            block = std::move(blocks.front());
            blocks.pop_front();
        }
        try {
            block();
        } catch (const std::exception&) {
        }
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> blocks;
    std::thread::id main = std::this_thread::get_id();
};

CLMainQueue::CLMainQueue() {
    auto dispatcher = std::make_unique<Dispatcher>();
    mDispatcher = dispatcher.get();
    mPrevious = KVMainQueueDispatcher::ExchangeInstance(std::move(dispatcher));
}

CLMainQueue::~CLMainQueue() {
    PumpFor(0.05);
    KVMainQueueDispatcher::ExchangeInstance(std::move(mPrevious));
}

bool CLMainQueue::PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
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
