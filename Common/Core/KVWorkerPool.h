#pragma once
// KVWorkerPool: a fixed number of worker threads that run submitted tasks.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// Runs tasks on at most a given number of threads, however many are submitted, so that work
// whose count comes from outside (a file's pictures) never makes a thread per item. Threads are
// started as tasks arrive, up to the limit, and are joined by the destructor once every queued
// task has run. Each task's result (or exception) comes back through its future; callers that
// collect the futures in the order they submitted get results that do not depend on timing.
// Submit may be called from any thread, but not from a task of the same pool that then waits for
// its own future while every thread is busy.
class KVWorkerPool {
public:
    // At most `threads` workers; 0 means the hardware threads (GetHardwareThreads).
    explicit KVWorkerPool(unsigned threads = 0);
    KVWorkerPool(const KVWorkerPool&) = delete;
    KVWorkerPool& operator=(const KVWorkerPool&) = delete;
    // Runs what is still queued, then joins every worker.
    ~KVWorkerPool();

    // The most workers this pool runs.
    unsigned GetThreadLimit() const { return mLimit; }
    // The workers started so far (never above the limit).
    unsigned GetThreadsStarted() const;

    // Queues the task; its future gives its result or rethrows what it threw. Throws
    // std::system_error "thread constructor failed" when the pool has no worker and none can start.
    template <class Task>
    auto Submit(Task&& task) -> std::future<std::invoke_result_t<std::decay_t<Task>>> {
        using Result = std::invoke_result_t<std::decay_t<Task>>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::forward<Task>(task));
        std::future<Result> result = packaged->get_future();
        Post([packaged] { (*packaged)(); });
        return result;
    }

    // The threads the hardware runs at once; at least 1.
    static unsigned GetHardwareThreads();

private:
    void Post(std::function<void()> job);
    // Starts one more worker when the queue holds more jobs than idle workers can take; the mutex
    // is held.
    void StartWorkerIfNeeded();
    void RunWorker();

    const unsigned mLimit;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
    std::vector<std::thread> mThreads;
    unsigned mIdle = 0;
    bool mStopping = false;
};
