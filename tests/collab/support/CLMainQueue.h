#pragma once
// CLMainQueue: a main queue the test's own thread pumps, installed for the life of a test. The
// session's threads may still post to it as it ends (a client's last status, a detached wait):
// its dispatcher outlives it, closed, and drops what comes late (a wait for it ends with
// KVException) instead of being used after it was deleted.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Common/App/KVMainQueue.h"

namespace collabtest {

class CLMainQueue {
public:
    CLMainQueue();
    ~CLMainQueue();
    CLMainQueue(const CLMainQueue&) = delete;
    CLMainQueue& operator=(const CLMainQueue&) = delete;

    // Runs what is queued until the predicate holds (true) or the time is up (false).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10);
    // Runs what is queued for a while.
    void PumpFor(double seconds);

private:
    class Dispatcher;
    Dispatcher* mDispatcher = nullptr;
    std::unique_ptr<KVMainQueueDispatcher> mPrevious;
};

}  // namespace collabtest
