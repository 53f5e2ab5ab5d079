#pragma once
// KMPdfDeflaters: streams deflated on worker threads, handed back in the order they came.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct libdeflate_compressor;

// Each worker deflates with a compressor of its own at the level given (zlib format, as
// /FlateDecode reads it); a stream's bytes depend only on its data and the level, never on the
// worker or the number of workers. Not copyable; the destructor waits for the workers.
class KMPdfDeflaters {
public:
    KMPdfDeflaters(int workers, int level);
    ~KMPdfDeflaters();
    KMPdfDeflaters(const KMPdfDeflaters&) = delete;
    KMPdfDeflaters& operator=(const KMPdfDeflaters&) = delete;

    // Queues a copy of the data.
    void Submit(std::string_view data);
    // Streams submitted and not yet taken.
    std::size_t GetPending() const;
    // Whether the oldest stream not yet taken is deflated.
    bool IsOldestReady() const;
    // Waits for the oldest stream not yet taken and moves its deflated bytes into `deflated`;
    // false when it could not be deflated (or nothing was pending).
    bool TakeOldest(std::string* deflated);

    // Deflates `data` into `deflated` with one compressor; false when it fails.
    static bool Deflate(libdeflate_compressor* compressor, std::string_view data, std::string* deflated);

private:
    struct Job {
        std::string data;
        std::string deflated;
        bool done = false;
        bool ok = false;
    };

    void Work();

    const int mLevel;
    mutable std::mutex mMutex;
    std::condition_variable mWorkArrived;
    std::condition_variable mJobDone;
    std::deque<std::unique_ptr<Job>> mJobs;  // oldest first
    std::size_t mStarted = 0;                // of mJobs, those from the front a worker took
    bool mStopping = false;
    std::vector<std::thread> mWorkers;
};
