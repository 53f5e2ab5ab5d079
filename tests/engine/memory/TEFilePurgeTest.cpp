// The file-backed purge procedure: purged blocks go to a scratch file and come back on lock.

#include "engine/memory/TEMemory.h"

#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace TextEngine {
namespace {

using Testing::MemoryFixture;
using Testing::StatusOf;

// A block's size field counts its header too, so the tests add this to the data bytes they expect.
constexpr std::int64_t kHeader = static_cast<std::int64_t>(sizeof(BlockHeader));
// The end of the last free extent, so the tail of the file past the blocks written there counts as
// free.
constexpr std::int64_t kEnd = 0x7FFFFFFF;

// Each test runs against its own temporary scratch file. The tests check a purge from three sides:
// the block's state, the list of free extents in the file and the bytes written there.
class FilePurgeTest : public MemoryFixture {
protected:
    void SetUp() override {
        MemoryFixture::SetUp();
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        SetPurgeProcedure(&globals, nullptr, file);
    }
    void TearDown() override {
        // The base tears down first, so globals.purgeFile is still an open stream while that runs.
        MemoryFixture::TearDown();
        std::fclose(file);
    }

    // The free extents as a flat run of start and end offsets. The record count is in bytes, hence
    // the division by 8: one extent takes 16 bytes and gives two offsets.
    std::vector<std::int64_t> Extents() {
        const auto* offsets =
            static_cast<const std::int64_t*>(GetRecordPointer(globals.freeExtents, 0, false));
        return std::vector<std::int64_t>(offsets, offsets + GetRecordCount(globals.freeExtents) / 8);
    }
    MemoryRef Purgeable(std::int64_t bytes) {
        MemoryRef ref = NewBytes(bytes);
        SetPurgePriority(ref, 0, false);
        return ref;
    }
    static bool Purged(MemoryRef ref) { return (GetPurgeState(ref) & kPurgePurged) != 0; }
    std::vector<std::uint8_t> FileBytes(long start, std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        // C requires a reposition between writing and reading the same stream, so the seek is
        // needed even at the current position.
        std::fseek(file, start, SEEK_SET);
        // Shrinks to what was really read; a file with nothing at that offset gives an empty
        // vector.
        bytes.resize(std::fread(bytes.data(), 1, length, file));
        return bytes;
    }
    // The values wrap at 256: byte 299 of a 300-byte block is 43.
    static std::vector<std::uint8_t> Counting(std::int64_t n) {
        std::vector<std::uint8_t> bytes;
        for (std::int64_t i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
        return bytes;
    }

    std::FILE* file = nullptr;
};

TEST_F(FilePurgeTest, InstallMakesOneWholeFreeExtent) {
    EXPECT_EQ(globals.purgeProc, &FilePurgeProcedure);
    EXPECT_EQ(globals.purgeFile, file);
    ASSERT_NE(globals.freeExtents, nullptr);
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
    EXPECT_EQ(GetPurgeState(globals.freeExtents), 255);
    EXPECT_EQ(GetHeader(globals.freeExtents)->growBy, 128);
}

TEST_F(FilePurgeTest, PurgedBytesGoToTheFileAndComeBackOnLock) {
    MemoryRef ref = Purgeable(300);
    const std::int64_t before = globals.bytesInUse;
    EXPECT_EQ(PurgeMemory(&globals, 1, nullptr), kNoFailure);
    ASSERT_TRUE(Purged(ref));
    // A purged block keeps its header and 16 bytes, so 300 - 16 = 284 bytes come free.
    EXPECT_EQ(ref->size, kHeader + 16);
    EXPECT_EQ(globals.bytesInUse, before - 284);
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{300, kEnd}));
    EXPECT_EQ(FileBytes(0, 300), Counting(300));
    LockMemory(ref);
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(GetHeader(ref)->allocated, 300);
    EXPECT_EQ(globals.bytesInUse, before);
    // The 300 bytes read back are free again and join the tail into one extent.
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
    // A lock left on the list would stop later purges, as the next test shows.
    EXPECT_EQ(GetLockCount(globals.freeExtents), 0);
    UnlockMemory(ref);
    EXPECT_EQ(Bytes(ref), Counting(300));
}

TEST_F(FilePurgeTest, NothingIsPurgedWhileTheExtentListIsBusy) {
    MemoryRef ref = Purgeable(300);
    LockMemory(globals.freeExtents);
    EXPECT_EQ(PurgeMemory(&globals, 1, nullptr), kPurgeTooLittle);
    EXPECT_FALSE(Purged(ref));
    UnlockMemory(globals.freeExtents);
    EXPECT_EQ(PurgeMemory(&globals, 1, nullptr), kNoFailure);
    EXPECT_TRUE(Purged(ref));
}

TEST_F(FilePurgeTest, FreeExtentsMergeAsBlocksComeBack) {
    MemoryRef first = Purgeable(300);
    MemoryRef second = Purgeable(400);
    // Asks for far more than both blocks hold, so both go out: the first to 0..300, the second to
    // 300..700.
    PurgeMemory(&globals, 1 << 30, nullptr);
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{700, kEnd}));
    RestoreMemory(first);
    // The second block still holds 300..700, so the freed range can't join the tail yet.
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, 300, 700, kEnd}));
    RestoreMemory(second);
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
    EXPECT_EQ(Bytes(second), Counting(400));
}

TEST_F(FilePurgeTest, DiscardableBlockIsDroppedNotWritten) {
    MemoryRef ref = NewBytes(300);
    SetPurgePriority(ref, 0, true);
    PurgeMemory(&globals, 1, nullptr);
    ASSERT_TRUE(Purged(ref));
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
    // Not one byte was written. The restore below therefore brings back the size and count, and
    // the contents are left unchecked.
    EXPECT_TRUE(FileBytes(0, 1).empty());
    RestoreMemory(ref);
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(ref->size, kHeader + 300);
    EXPECT_EQ(GetRecordCount(ref), 300);
}

TEST_F(FilePurgeTest, DisposingPurgedBlockFreesItsExtent) {
    MemoryRef first = Purgeable(300);
    Purgeable(300);
    PurgeMemory(&globals, 1 << 30, nullptr);
    DisposeMemory(first);
    // The disposed block's range is free without being read back, while the second block keeps
    // 300..600.
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, 300, 600, kEnd}));
}

TEST_F(FilePurgeTest, RestoreAtLargerCountReadsWhatWasKept) {
    MemoryRef ref = Purgeable(300);
    PurgeMemory(&globals, 1, nullptr);
    // The count grows while the block is out: the lock makes room for 500 bytes, but the file
    // holds 300, so only those are compared.
    SetRecordCount(ref, 500);
    const auto* data = static_cast<const std::uint8_t*>(LockMemory(ref));
    EXPECT_EQ(ref->size, kHeader + 500);
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + 300), Counting(300));
    UnlockMemory(ref);
}

TEST_F(FilePurgeTest, ShortWriteFailsThePurgeAndKeepsTheBlock) {
    // A stream opened only for reading makes the write fail.
    std::FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    globals.purgeFile = readOnly;
    MemoryRef ref = Purgeable(300);
    EXPECT_EQ(PurgeMemory(&globals, 1, nullptr), -36);
    globals.purgeFile = file;
    std::fclose(readOnly);
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
    EXPECT_EQ(Bytes(ref), Counting(300));
}

TEST_F(FilePurgeTest, ShortReadFailsTheLockAndKeepsTheBlockPurged) {
    MemoryRef ref = Purgeable(300);
    PurgeMemory(&globals, 1, nullptr);
    std::FILE* empty = std::tmpfile();
    ASSERT_NE(empty, nullptr);
    // Only the stream is swapped; the extent list still says the block lies at 0..300, where this
    // file has nothing to read.
    globals.purgeFile = empty;
    EXPECT_EQ(StatusOf(&globals, [&] { LockMemory(ref); }), -36);
    EXPECT_EQ(globals.failedRef, ref);
    EXPECT_TRUE(Purged(ref));
    // The failed lock must not count, and the block stays purged with its extent, so a later lock
    // can retry.
    EXPECT_EQ(GetLockCount(ref), 0);
    globals.purgeFile = file;
    std::fclose(empty);
    EXPECT_EQ(Bytes(ref), Counting(300)) << "the next lock finds the bytes again";
    EXPECT_EQ(Extents(), (std::vector<std::int64_t>{0, kEnd}));
}

// With no scratch file there is no extent list either, and the procedure refuses each verb but the
// initial one, which takes a null block.
TEST(FilePurgeWithoutFileTest, VerbsAnswer258) {
    Testing::TestAllocator allocator;
    MemoryGlobals globals;
    InitMemoryManager(&globals, 0);
    SetPurgeProcedure(&globals, nullptr, nullptr);
    EXPECT_EQ(globals.freeExtents, nullptr);
    MemoryRef ref = NewMemory(&globals, 1, 300, 0, ClearMode::kClear);
    for (const std::int16_t verb : {kPurgeVerbPurge, kPurgeVerbRestore, kPurgeVerbDispose}) {
        EXPECT_EQ(FilePurgeProcedure(ref, &globals, verb), kNoScratchFile) << "verb " << verb;
    }
    EXPECT_EQ(FilePurgeProcedure(nullptr, &globals, kPurgeVerbInit), kNoFailure);
    // The procedure's failure comes out of PurgeMemory unchanged.
    EXPECT_EQ(PurgeMemory(&globals, 1, nullptr), kNoScratchFile);
    ShutdownMemoryManager(&globals);
    // The block was never disposed here, so the shutdown has to release it.
    EXPECT_EQ(allocator.Live(), 0);
}

}  // namespace
}  // namespace TextEngine
