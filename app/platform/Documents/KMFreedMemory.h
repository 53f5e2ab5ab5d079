#pragma once
// KMFreedMemory: gives the pages the allocator holds free back to the system after a burst of
// work — a document read or closed, or whatever else grew the process while the writer is away.

#include <QPointer>
#include <QTimer>
#include <cstdint>

class KMFreedMemory {
public:
    KMFreedMemory();
    KMFreedMemory(const KMFreedMemory&) = delete;
    KMFreedMemory& operator=(const KMFreedMemory&) = delete;
    ~KMFreedMemory();

    // Returns the free pages now. Reading a long document makes and drops many blocks (its parse,
    // the copies of its text, the layout of its pages, the navigator's rows) among the blocks that
    // stay; the freed pages between them would otherwise stay resident while the program runs.
    void ReturnNow();
    // From now on, while the program has an event loop: whenever the writer has done nothing for a
    // while and the process grew by more than a few MiB since the pages were last returned, returns
    // them. Typing adds little, so a pause in typing does not pay for it.
    void Watch();

    // The check Watch runs, with the quiet seconds and the resident size given.
    void CheckQuiet(double quietSeconds, std::uint64_t residentBytes);

    static constexpr double kQuietSeconds = 2.0;
    static constexpr std::uint64_t kGrowthBytes = 4u << 20;

    // The process's resident size in bytes (0 where it cannot be read).
    static std::uint64_t ResidentBytes();
    std::uint64_t GetReturnCount() const { return mReturns; }
    bool IsWatching() const { return !mTimer.isNull(); }

private:
    // Owned by the application object, so it never outlives the event loop.
    QPointer<QTimer> mTimer;
    std::uint64_t mResidentAfterReturn = 0;
    std::uint64_t mReturns = 0;
};
