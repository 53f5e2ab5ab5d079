#pragma once
// The ways from any thread to the main thread: run a function object on the main queue, either
// later (KVRunOnMainQueueAsync) or waiting until it has run (KVRunOnMainQueueSync). The queue
// itself is the platform's; it installs a KVMainQueueDispatcher at start-up.

#include <functional>

#include "Common/Core/KVAbstractSingleton.h"

// The main queue of the platform: runs blocks on the main thread in submission order. Singleton
// with no default instance: KVRunOnMainQueueAsync/Sync throw KVException until one is installed.
class KVMainQueueDispatcher : public KVAbstractSingleton<KVMainQueueDispatcher> {
public:
    using Block = std::function<void()>;

    ~KVMainQueueDispatcher() override = default;

    // Queues the block to run later on the main thread and returns at once; any thread may call.
    // An exception the block throws has no caller to reach: the queue reports it and goes on.
    virtual void Submit(Block block) = 0;
    // Runs the block on the main thread and returns when it has run; an exception the block
    // throws reaches the caller. Never called on the main thread (KVRunOnMainQueueSync checks).
    virtual void SubmitAndWait(Block block) = 0;
    // True on the thread that runs the main queue.
    virtual bool IsMainThread() const = 0;
};

// Runs a copy of `function` on the main queue later and returns at once. May be called from any
// thread, the main thread included; blocks run in submission order. An empty function object is
// refused with std::bad_function_call here, in the caller, instead of on the main thread; an
// exception the function throws when it runs is reported by the queue, which goes on running.
void KVRunOnMainQueueAsync(const std::function<void()>& function);

// Runs a copy of `function` on the main queue and returns when it has run; an exception it throws
// (std::bad_function_call for an empty function object) is rethrown here, and KVException when the
// queue ends before the function could run. Must not be called on the main thread: that would
// wait for itself, so it throws KVAssert instead.
void KVRunOnMainQueueSync(const std::function<void()>& function);
