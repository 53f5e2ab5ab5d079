#pragma once
// KVBlockingQueue: a queue one thread fills and another waits on.

#include <condition_variable>
#include <deque>
#include <mutex>

// The send queue of the pub/sub client and the session's incoming-packet queue. States: closed
// (pushes dropped, Pop answers kClosed), open, interrupted (Pop waits once, then answers kNothing).
// Any thread.
template <class T>
class KVBlockingQueue {
public:
    enum State : unsigned char { kStateClosed = 0, kStateOpen = 1, kStateInterrupted = 2 };
    enum PopResult { kClosed = 0, kTaken = 1, kNothing = 2 };

    KVBlockingQueue() = default;
    KVBlockingQueue(const KVBlockingQueue&) = delete;
    KVBlockingQueue& operator=(const KVBlockingQueue&) = delete;

    // Appends the item unless the queue is closed; wakes one waiter.
    void Push(T item) {
        {
            std::lock_guard lock(mMutex);
            if (mState == kStateClosed) return;
            mItems.push_back(std::move(item));
        }
        mCondition.notify_one();
    }

    // Waits (once) while the queue is open and empty or interrupted; then takes the front item.
    // An interrupted queue is waited on too, so that a reader looping on Pop sleeps until the
    // queue is let go (or an item arrives) rather than spinning.
    PopResult Pop(T& out) {
        std::unique_lock lock(mMutex);
        if (mState == kStateInterrupted || (mState == kStateOpen && mItems.empty())) mCondition.wait(lock);
        if (mState == kStateClosed) return kClosed;
        if (mState == kStateInterrupted || mItems.empty()) return kNothing;
        out = std::move(mItems.front());
        mItems.pop_front();
        return kTaken;
    }

    void SetState(State state) {
        {
            std::lock_guard lock(mMutex);
            mState = state;
        }
        mCondition.notify_all();
    }
    void Close() { SetState(kStateClosed); }
    State GetState() const {
        std::lock_guard lock(mMutex);
        return mState;
    }

private:
    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    std::deque<T> mItems;
    State mState = kStateOpen;
};
