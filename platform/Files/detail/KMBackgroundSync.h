#pragma once
// KMBackgroundSync: a file's written data sent to the disk on a thread of its own while more is
// written.

#include <condition_variable>
#include <mutex>
#include <thread>

// A large save spends most of its final sync waiting for the disk to take bytes written long
// before. Syncing what is written so far in the background, again each time more is asked for,
// leaves the final sync only what came since the last one. Requests made while a sync runs are
// one more sync. The thread starts with the first request; the descriptor stays the caller's
// and must stay open until Finish.
class KMBackgroundSync {
public:
    explicit KMBackgroundSync(int descriptor) : mDescriptor(descriptor) {}
    // Waits for the sync under way (as Finish, its error dropped).
    ~KMBackgroundSync();
    KMBackgroundSync(const KMBackgroundSync&) = delete;
    KMBackgroundSync& operator=(const KMBackgroundSync&) = delete;

    // Another sync of everything written by now, once the one under way is done. A thread that
    // cannot be started leaves the data to the final sync.
    void Request();
    // Waits for the requested syncs; answers the first one's error number (0 when none failed).
    // Further requests start the thread again.
    int Finish();

private:
    void Run();

    int mDescriptor;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mRequested = false;
    bool mStopping = false;
    int mError = 0;
    std::thread mThread;
};
