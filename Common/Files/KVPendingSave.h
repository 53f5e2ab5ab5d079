#pragma once
// KVPendingSave: a safe save whose content is complete beside its file while the save thread
// makes it durable and puts it in the file's place.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// Made by KVSafeSave's saves that return before their file is durable; shared by the caller
// and the save thread. Finished once: the file replaced, or the failure kept with the old file
// whole and the temporary removed.
class KVPendingSave {
public:
    // Called on the save thread once the save is over, either way, before Wait returns and
    // IsFinished answers true; must not throw nor wait for the save.
    using Finished = std::function<void()>;

    explicit KVPendingSave(Finished finished) : mFinished(std::move(finished)) {}
    KVPendingSave(const KVPendingSave&) = delete;
    KVPendingSave& operator=(const KVPendingSave&) = delete;

    // Whether the save thread is done with it.
    bool IsFinished() const;
    // Waits until it is finished and throws its failure (KVFileException, KVDiskFullException),
    // as the save that waits for its file would have thrown; at every call.
    void Wait() const;
    // Runs the rest of the save (on the save thread), lets it go (which removes a temporary
    // left by a failure) and keeps how it ended.
    void Complete(std::function<void()> rest);

private:
    mutable std::mutex mMutex;
    mutable std::condition_variable mDone;
    bool mIsFinished = false;
    std::exception_ptr mFailure;
    Finished mFinished;
};
