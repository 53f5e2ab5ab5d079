/*
 * Finds out whether files exist without letting a slow disk or network hold the caller for long.
 * Answers starts one detached thread per path, waits up to mWait for them and reports paths
 * without a new answer as late; CheckAll counts those as existing. A slow look goes on in the
 * background, and no second one is started for its path meanwhile. Threads and callers meet only
 * in State, under its mutex.
 */
#include "app/platform/Menus/KMFileExistenceChecker.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

// Shared with each thread through a shared_ptr, so a look that ends after the checker is gone
// still has a valid place for its answer.
struct KMFileExistenceChecker::State {
    struct Answer {
        bool exists = true;
        std::uint64_t finished = 0;  // the count of looks ended when this one ended
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> underWay;
    std::map<std::string, Answer> answers;
    std::uint64_t finished = 0;
};

KMFileExistenceChecker::KMFileExistenceChecker(Probe probe, std::chrono::milliseconds wait)
    : mProbe(std::move(probe)), mWait(wait), mState(std::make_shared<State>()) {}

KMFileExistenceChecker::~KMFileExistenceChecker() = default;

bool KMFileExistenceChecker::Stat(const std::string& path) {
    struct stat status {};
    // AT_NO_AUTOMOUNT keeps the look from mounting a file system just to answer.
    if (::fstatat(AT_FDCWD, path.c_str(), &status, AT_NO_AUTOMOUNT) == 0) return true;
    // A folder that cannot be read or a failing device says nothing about the file.
    return errno != ENOENT && errno != ENOTDIR;
}

std::vector<bool> KMFileExistenceChecker::CheckAll(const std::vector<std::string>& paths) {
    std::vector<bool> exists;
    exists.reserve(paths.size());
    for (const Answer answer : Answers(paths)) exists.push_back(answer != Answer::kMissing);
    return exists;
}

std::vector<KMFileExistenceChecker::Answer> KMFileExistenceChecker::Answers(
    const std::vector<std::string>& paths) {
    std::unique_lock lock(mState->mutex);
    // Tells new answers from old ones. With 5 looks ended at the start, an answer numbered 6 is
    // fresh, while one numbered 5 or less is from before and counts as late.
    const std::uint64_t start = mState->finished;
    // Only the looks this call starts are waited for: one still under way from before is slow.
    std::set<std::string> waited;
    for (const std::string& path : paths) {
        if (mState->underWay.contains(path) || waited.contains(path)) continue;
        try {
            // The thread gets copies and no pointer to the checker. It probes without the lock,
            // then needs the mutex held here, so even an instant look cannot erase its path before
            // it is entered in underWay below.
            std::thread([state = mState, probe = mProbe, path] {
                bool exists = true;
                try {
                    exists = probe(path);
                } catch (...) {
                    // A look that failed found nothing missing.
                }
                const std::lock_guard done(state->mutex);
                state->answers[path] = {exists, ++state->finished};
                state->underWay.erase(path);
                state->changed.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            continue;  // no thread to look with: the path counts as existing
        }
        mState->underWay.insert(path);
        waited.insert(path);
    }
    const auto answered = [&] {
        for (const std::string& path : waited)
            if (mState->underWay.contains(path)) return false;
        return true;
    };
    // Waiting releases the mutex so the looks can report. With nothing started it returns at once.
    mState->changed.wait_for(lock, mWait, answered);

    std::vector<Answer> answers;
    answers.reserve(paths.size());
    for (const std::string& path : paths) {
        const auto answer = mState->answers.find(path);
        const bool fresh = answer != mState->answers.end() && answer->second.finished > start;
        answers.push_back(!fresh                  ? Answer::kLate
                          : answer->second.exists ? Answer::kExists
                                                  : Answer::kMissing);
    }
    // Only the answers of this call's paths are kept.
    for (auto it = mState->answers.begin(); it != mState->answers.end();)
        it = waited.contains(it->first) || mState->underWay.contains(it->first) ? std::next(it)
                                                                                : mState->answers.erase(it);
    return answers;
}

void KMFileExistenceChecker::WaitUntilIdle() {
    std::unique_lock lock(mState->mutex);
    // This wait has no time limit: a probe that hangs holds it up.
    mState->changed.wait(lock, [&] { return mState->underWay.empty(); });
}
