#pragma once
// Keeps the save thread busy for a while, so that work handed to it surely runs after what the
// test does meanwhile.

#include <future>

#include "Common/Files/KVSaveThread.h"

namespace kvtest {

// From its making until Release (at the latest its end) the save thread runs nothing else: the
// writes and renames of saves that return before their file is durable wait. The hold is clean-up
// work, which no later save waits for.
class HeldSaveThread {
public:
    HeldSaveThread() {
        std::shared_future<void> release = mRelease.get_future().share();
        KVSaveThread::Post([release] { release.wait(); }, KVSaveThread::Kind::kCleanUp);
    }
    ~HeldSaveThread() { Release(); }
    HeldSaveThread(const HeldSaveThread&) = delete;
    HeldSaveThread& operator=(const HeldSaveThread&) = delete;

    void Release() {
        if (mReleased) return;
        mReleased = true;
        mRelease.set_value();
    }

private:
    std::promise<void> mRelease;
    bool mReleased = false;
};

}  // namespace kvtest
