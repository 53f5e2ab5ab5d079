// Giving freed memory back: only once the writer has been quiet for a while and the process grew
// by more than the allowance since the last time, and the mark following memory the process gave
// back itself.
#include "app/platform/Documents/KMFreedMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kMiB = 1u << 20;

TEST(KMFreedMemoryTest, ReturnsOnlyAfterQuietAndGrowth) {
    struct Step {
        double quiet;
        std::uint64_t resident;
        bool returns;
    };
    KMFreedMemory memory;
    memory.ReturnNow();
    // The mark put where the steps count from: the process's size read again here may already
    // differ from the one the return read (a sanitizer's threads allocate meanwhile), and a size
    // under the mark lowers it to that size.
    constexpr std::uint64_t base = kMiB;
    ASSERT_GT(KMFreedMemory::ResidentBytes(), base);
    memory.CheckQuiet(10.0, base);
    ASSERT_EQ(1u, memory.GetReturnCount());
    const Step steps[] = {
        {0.5, base + 64 * kMiB, false},  // typing: never
        {KMFreedMemory::kQuietSeconds - 0.1, base + 64 * kMiB, false},
        {KMFreedMemory::kQuietSeconds, base + 3 * kMiB, false},  // quiet, grown too little
        {10.0, base + KMFreedMemory::kGrowthBytes - 1, false},
        {KMFreedMemory::kQuietSeconds, base + KMFreedMemory::kGrowthBytes, true},
        {10.0, 0, false},  // size unreadable
    };
    for (const Step& step : steps) {
        const std::uint64_t before = memory.GetReturnCount();
        memory.CheckQuiet(step.quiet, step.resident);
        EXPECT_EQ(memory.GetReturnCount() - before, step.returns ? 1u : 0u)
            << "quiet " << step.quiet << " s, resident " << step.resident;
    }
}

TEST(KMFreedMemoryTest, GrowthCountsFromMemoryTheProcessGaveBackItself) {
    KMFreedMemory memory;
    memory.ReturnNow();
    const std::uint64_t base = KMFreedMemory::ResidentBytes();
    ASSERT_GT(base, 32 * kMiB);
    // The process shrank by 32 MiB on its own; 5 MiB of growth from there is over the allowance
    // though still under the size at the last return.
    memory.CheckQuiet(10.0, base - 32 * kMiB);
    const std::uint64_t before = memory.GetReturnCount();
    memory.CheckQuiet(10.0, base - 27 * kMiB);
    EXPECT_EQ(memory.GetReturnCount(), before + 1);
}

TEST(KMFreedMemoryTest, ResidentSizeIsThisProcesss) {
    // Pages of a fresh mapping, not the allocator's, which may hand back pages already resident.
    constexpr std::size_t kSize = 8 * kMiB;
    void* block = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    const std::uint64_t before = KMFreedMemory::ResidentBytes();
    std::memset(block, 1, kSize);
    EXPECT_GE(KMFreedMemory::ResidentBytes(), before + 6 * kMiB);
    munmap(block, kSize);
}

}  // namespace
