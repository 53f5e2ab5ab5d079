/*
 * Keeps each job in mJobs from Submit until TakeOldest, so streams leave in the order they came,
 * whichever worker ends first. mStarted splits the deque into taken jobs at the front and waiting
 * ones behind. The deque, mStarted and the done flags are guarded by mMutex; the compressing
 * itself runs without the lock.
 */
#include "platform/Print/Pdf/KMPdfDeflaters.h"

#include <libdeflate.h>

#include <utility>

KMPdfDeflaters::KMPdfDeflaters(int workers, int level) : mLevel(level) {
    for (int i = 0; i < workers; ++i) mWorkers.emplace_back([this] { Work(); });
}

KMPdfDeflaters::~KMPdfDeflaters() {
    {
        const std::lock_guard lock(mMutex);
        // Set under the lock, so a worker about to sleep cannot miss it.
        mStopping = true;
    }
    mWorkArrived.notify_all();
    for (std::thread& worker : mWorkers) worker.join();
}

bool KMPdfDeflaters::Deflate(libdeflate_compressor* compressor, std::string_view data,
                             std::string* deflated) {
    // A worker whose compressor could not be allocated still ends its jobs, as failed, so
    // TakeOldest does not wait forever.
    if (!compressor) return false;
    // The bound is the worst case, so running out of room cannot be what makes the size 0.
    deflated->resize(libdeflate_zlib_compress_bound(compressor, data.size()));
    const std::size_t size =
        libdeflate_zlib_compress(compressor, data.data(), data.size(), deflated->data(), deflated->size());
    deflated->resize(size);
    return size > 0;
}

void KMPdfDeflaters::Submit(std::string_view data) {
    auto job = std::make_unique<Job>();
    job->data.assign(data);
    {
        const std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    mWorkArrived.notify_one();
}

std::size_t KMPdfDeflaters::GetPending() const {
    const std::lock_guard lock(mMutex);
    return mJobs.size();
}

bool KMPdfDeflaters::IsOldestReady() const {
    const std::lock_guard lock(mMutex);
    return !mJobs.empty() && mJobs.front()->done;
}

bool KMPdfDeflaters::TakeOldest(std::string* deflated) {
    std::unique_lock lock(mMutex);
    if (mJobs.empty()) return false;
    mJobDone.wait(lock, [this] { return mJobs.front()->done; });
    const std::unique_ptr<Job> job = std::move(mJobs.front());
    mJobs.pop_front();
    // A done job was a started one, so the count shrinks with the deque.
    --mStarted;
    lock.unlock();
    *deflated = std::move(job->deflated);
    return job->ok;
}

void KMPdfDeflaters::Work() {
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(mLevel), libdeflate_free_compressor);
    std::unique_lock lock(mMutex);
    for (;;) {
        mWorkArrived.wait(lock, [this] { return mStopping || mStarted < mJobs.size(); });
        if (mStopping) return;  // what is left was abandoned with the file
        // The deque holds pointers, so the Job stays where it is while others are pushed or taken.
        Job& job = *mJobs[mStarted++];
        lock.unlock();
        job.ok = Deflate(compressor.get(), job.data, &job.deflated);
        job.data = std::string();
        lock.lock();
        job.done = true;
        mJobDone.notify_all();
    }
}
