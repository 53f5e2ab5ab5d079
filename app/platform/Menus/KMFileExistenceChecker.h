#pragma once
// KMFileExistenceChecker: whether files exist, answered without letting a slow or hung file system
// hold up the main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Each path is looked at on a thread of its own while the caller waits a bounded time for the
// answers. For CheckAll a path whose answer is late counts as existing (nothing is dropped without
// a fresh answer that it is gone); its look stays under way, is not started again while it lasts,
// and is not waited for by later calls, so a hung mount costs the wait once. At most one look per
// path is under way at any time, so the threads are as many as the distinct paths asked about.
// The default look is a stat that does not trigger an automount and counts only "no such file"
// (and a path component that is no folder) as missing. Made and asked on one thread.
class KMFileExistenceChecker {
public:
    // Answers whether the file or folder at the path exists; called on the checker's threads.
    using Probe = std::function<bool(const std::string& path)>;

    static constexpr std::chrono::milliseconds kDefaultWait{25};

    explicit KMFileExistenceChecker(Probe probe = &Stat, std::chrono::milliseconds wait = kDefaultWait);
    // Looks still under way finish on their own and are then forgotten.
    ~KMFileExistenceChecker();
    KMFileExistenceChecker(const KMFileExistenceChecker&) = delete;
    KMFileExistenceChecker& operator=(const KMFileExistenceChecker&) = delete;

    // What a call learnt of a path: found, found missing, or no answer in time.
    enum class Answer { kExists, kMissing, kLate };

    // One answer per path, in order: false only for a path found missing by a look that ended
    // during this call.
    std::vector<bool> CheckAll(const std::vector<std::string>& paths);
    // The same looks, each path's answer told apart: kLate for a path whose look did not end
    // during this call (still under way from before, or slower than the wait).
    std::vector<Answer> Answers(const std::vector<std::string>& paths);
    // Blocks until no look is under way (tests).
    void WaitUntilIdle();

    // The default look.
    static bool Stat(const std::string& path);

private:
    struct State;
    Probe mProbe;
    std::chrono::milliseconds mWait;
    std::shared_ptr<State> mState;
};
