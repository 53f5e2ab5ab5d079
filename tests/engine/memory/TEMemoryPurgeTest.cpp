// Running out of memory: the reserve, the free-memory procedure, purging and restoring.

#include "engine/memory/TEMemory.h"

#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

using Testing::FreeMemoryProbe;
using Testing::MemoryFixture;
using Testing::SidePurger;
using Testing::StatusOf;

// A block's size is this header plus its record bytes, and bytesInUse counts both, so the expected
// sums here add kHeader once for each block.
constexpr std::int64_t kHeader = static_cast<std::int64_t>(sizeof(BlockHeader));

using OutOfMemoryTest = MemoryFixture;

// The allocator refuses one request of 50000 bytes or more and then recovers. The refused
// allocation gives up the reserve, asks the free-memory procedure for room and tries again, and
// that second try succeeds. Afterwards the reserve exists again, so bytesInUse is the starting
// 0x4800 plus the new block.
TEST_F(OutOfMemoryTest, FailedAllocationSpendsReserveAsksForMemoryAndRemakesReserve) {
    FreeMemoryProbe::Install(&globals, 0);
    allocator.FailFrom(50000, 1);
    MemoryRef ref = NewMemory(&globals, 1, 50000, 0, ClearMode::kKeep);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(FreeMemoryProbe::calls, 1);
    // The amount asked for is the purge slack of 0x10000 on top of the whole block: 65536 + 50000
    // = 115536 bytes, plus the header.
    EXPECT_EQ(FreeMemoryProbe::lastWanted, 0x10000 + kHeader + 50000);
    // The block does not exist yet, so there is none to spare from purging.
    EXPECT_EQ(FreeMemoryProbe::lastSpare, nullptr);
    EXPECT_NE(globals.reserve, nullptr);
    EXPECT_EQ(globals.bytesInUse, 0x4800 + kHeader + 50000);
}

TEST_F(OutOfMemoryTest, AllocationThatKeepsFailingEndsWithMinus108) {
    FreeMemoryProbe::Install(&globals, 0);
    // With no limit given, the retry is refused too. The reserve's 16384 bytes stay below the
    // threshold of 50000, which is why it can be made again although the block cannot.
    allocator.FailFrom(50000);
    const std::int64_t live = allocator.Live();
    EXPECT_EQ(StatusOf(&globals, [&] { NewMemory(&globals, 1, 50000, 0, ClearMode::kKeep); }), kOutOfMemory);
    EXPECT_EQ(globals.bytesInUse, 0x4800);
    EXPECT_NE(globals.reserve, nullptr) << "the reserve is made again once memory allows";
    // Slot 0 is still the lowest free one, so the failed call has not used up a master table
    // entry.
    EXPECT_EQ(globals.firstFree, 0);
    EXPECT_EQ(allocator.Live(), live);
    // Without a frame the failure reaches the caller as an exception.
    EXPECT_THROW(NewMemory(&globals, 1, 50000, 0, ClearMode::kKeep), KVEngineException);
}

struct FreeMemoryCase {
    friend void PrintTo(const FreeMemoryCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::int64_t freed;
    std::int64_t wanted;
    Status expected;
};

// These cases run on the plain fixture, so no purge procedure is set and the free-memory procedure
// is the only source of memory.
class FreeMemoryTest : public MemoryFixture, public ::testing::WithParamInterface<FreeMemoryCase> {};

TEST_P(FreeMemoryTest, PurgeWithoutPurgeProcedure) {
    FreeMemoryProbe::Install(&globals, GetParam().freed);
    EXPECT_EQ(PurgeMemory(&globals, GetParam().wanted, nullptr), GetParam().expected);
    EXPECT_EQ(globals.bytesInUse, 0x4800 - GetParam().freed);
    globals.bytesInUse += GetParam().freed;  // the probe freed nothing in truth
}

// Without a purge procedure only a partial success is a failure: 100 of 1000 bytes gives
// kPurgeTooLittle. Freeing 0 bytes gives kNoFailure, which lets the caller try its allocation
// again and report its own error.
INSTANTIATE_TEST_SUITE_P(Table, FreeMemoryTest,
                         ::testing::Values(FreeMemoryCase{"FreesPart", 100, 1000, kPurgeTooLittle},
                                           FreeMemoryCase{"FreesNothing", 0, 1000, kNoFailure},
                                           FreeMemoryCase{"FreesEnough", 1000, 1000, kNoFailure}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten bytes fall far short of the slack plus the block, so the purge reports 257 and that status
// replaces the -108 seen when the procedure frees nothing.
TEST_F(OutOfMemoryTest, PartialFreeWithoutPurgeProcedureFailsTheAllocationWith257) {
    FreeMemoryProbe::Install(&globals, 10);
    allocator.FailFrom(50000);
    EXPECT_EQ(StatusOf(&globals, [&] { NewMemory(&globals, 1, 50000, 0, ClearMode::kKeep); }),
              kPurgeTooLittle);
    globals.bytesInUse += 10;
    EXPECT_EQ(globals.bytesInUse, 0x4800);
}

// A failed growth must leave the block as it was: count, room, size, lock and contents. The append
// would need room for 10 + 50000 records, and AppendRecords also deals in locks, so the single
// lock held beforehand is checked as well.
TEST_F(OutOfMemoryTest, FailedResizeRaisesMinus108AndKeepsTheBlock) {
    MemoryRef ref = NewBytes(10);
    LockMemory(ref);
    const std::int64_t bytes = globals.bytesInUse;
    allocator.FailFrom(20000);  // the block, not the 16 KB reserve
    EXPECT_EQ(StatusOf(&globals, [&] { AppendRecords(ref, 50000, ClearMode::kClear); }), kOutOfMemory);
    EXPECT_EQ(globals.failedRef, ref);
    allocator.Heal();
    EXPECT_EQ(GetRecordCount(ref), 10);
    EXPECT_EQ(GetHeader(ref)->allocated, 10);
    EXPECT_EQ(GetLockCount(ref), 1) << "the caller's lock is kept";
    EXPECT_EQ(ref->size, kHeader + 10);
    UnlockMemory(ref);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(globals.bytesInUse, bytes);
}

// Growing to 5000 records is refused once, at the threshold of 1000 bytes. The second attempt
// passes, and so does the new 16 KB reserve, because the one refusal is used up by then.
TEST_F(OutOfMemoryTest, ResizeFailingOnceSucceedsAfterSpendingReserve) {
    MemoryRef ref = NewBytes(10);
    allocator.FailFrom(1000, 1);
    SetRecordCount(ref, 5000);
    EXPECT_EQ(GetRecordCount(ref), 5000);
    EXPECT_EQ(allocator.Failures(), 1);
    EXPECT_NE(globals.reserve, nullptr);
    EXPECT_EQ(globals.bytesInUse, 0x4800 + kHeader + 5000);
}

TEST_F(OutOfMemoryTest, MasterTableThatCannotGrowFailsAndGivesTheBlockBack) {
    // The 2048-byte table holds 256 entries of 8 bytes, so these blocks fill it and the next one
    // forces it to grow to 4096 bytes.
    for (int i = 0; i < 256; ++i) NewMemory(&globals, 1, 0, 0, ClearMode::kKeep);
    const std::int64_t bytes = globals.bytesInUse;
    const std::int64_t live = allocator.Live();
    allocator.FailFrom(4096);  // the table's 4,096 bytes and the reserve's 16 KB
    EXPECT_EQ(StatusOf(&globals, [&] { NewMemory(&globals, 1, 0, 0, ClearMode::kKeep); }), kOutOfMemory);
    EXPECT_EQ(globals.masterTableBytes, 2048);
    EXPECT_EQ(globals.firstFree, -1);
    EXPECT_EQ(globals.reserve, nullptr) << "no memory for it yet";
    // The reserve was spent on the attempt and could not be remade, which takes 0x4000 off the
    // count. The new block's header was given back, so it leaves no trace here.
    EXPECT_EQ(globals.bytesInUse, bytes - 0x4000);
    EXPECT_EQ(allocator.Live(), live - 2) << "the reserve and its handle are gone, nothing else";
    allocator.Heal();
    MemoryRef ref = NewMemory(&globals, 1, 0, 0, ClearMode::kKeep);
    EXPECT_EQ(GetHeader(ref)->masterIndex, 256);
    EXPECT_NE(globals.reserve, nullptr);
    // The retry after healing pays for 2048 more table bytes and one header. The reserve's 0x4000
    // is back as well, so it cancels out against the earlier figure.
    EXPECT_EQ(globals.bytesInUse, bytes + 2048 + kHeader);
}

TEST_F(OutOfMemoryTest, GoingOverTheCeilingPurgesTheExcessSparingTheNewBlock) {
    // The ceiling is given at initialisation, so the manager is shut down and started again with
    // only 1000 bytes of headroom above its own 0x4800.
    ShutdownMemoryManager(&globals);
    InitMemoryManager(&globals, 0x4800 + 1000);
    FreeMemoryProbe::Install(&globals, 0);
    MemoryRef ref = NewBytes(2000);
    EXPECT_EQ(FreeMemoryProbe::calls, 1);
    EXPECT_EQ(FreeMemoryProbe::lastSpare, ref);
    // The block overshoots the headroom by kHeader + 2000 - 1000 bytes, and the slack of 65536 is
    // asked for on top of that excess.
    EXPECT_EQ(FreeMemoryProbe::lastWanted, kHeader + 2000 - 1000 + 0x10000);
}

// SidePurger stands in for a client that keeps purged data elsewhere. A block purged through it
// shrinks to 16 bytes of records until something restores it.
class PurgeTest : public MemoryFixture {
protected:
    void SetUp() override {
        MemoryFixture::SetUp();
        // Initialisation leaves purgeProc null, so the procedure is set after the base set-up.
        SetPurgeProcedure(&globals, SidePurger::Proc, nullptr);
    }
    // A purgeable block of 300 bytes at the given priority.
    MemoryRef Block(std::int16_t priority, std::int64_t bytes = 300) {
        MemoryRef ref = NewBytes(bytes);
        SetPurgePriority(ref, priority, false);
        return ref;
    }
    // The purge state holds flags above the priority in its low byte, hence the mask.
    static bool Purged(MemoryRef ref) { return (GetPurgeState(ref) & kPurgePurged) != 0; }
};

// Purging goes through the priorities from low to high, so the block at 0 goes before the one at
// 128 although it was made later. Blocks that are locked, spared, above level 224 or as small as
// 200 bytes are passed over. The request for 1 << 30 bytes can't be met, which makes the purge
// visit all levels before it reports too little.
TEST_F(PurgeTest, PurgesByLevelAndSkipsWhatMustStay) {
    MemoryRef middle = Block(128);
    MemoryRef low = Block(0);
    MemoryRef small = Block(0, 200);
    MemoryRef locked = Block(0);
    LockMemory(locked);
    MemoryRef never = Block(255);
    MemoryRef above = Block(225);  // above the last level, 224
    MemoryRef last = Block(224);
    MemoryRef spare = Block(0);
    EXPECT_EQ(PurgeMemory(&globals, 1 << 30, spare), kPurgeTooLittle);
    EXPECT_EQ(SidePurger::purged, (std::vector<MemoryRef>{low, middle, last}));
    for (MemoryRef kept : {small, locked, never, above, spare}) EXPECT_FALSE(Purged(kept));
    EXPECT_TRUE(Purged(low));
}

TEST_F(PurgeTest, StopsOnceEnoughIsFreed) {
    MemoryRef first = Block(64);
    Block(64);
    const std::int64_t before = globals.bytesInUse;
    EXPECT_EQ(PurgeMemory(&globals, 100, nullptr), kNoFailure);
    EXPECT_EQ(SidePurger::purged, std::vector<MemoryRef>{first});
    // One block going from 300 to 16 bytes frees 284, which covers the 100 wanted, so the second
    // block of the same priority is left alone.
    EXPECT_EQ(globals.bytesInUse, before - (300 - 16));
}

TEST_F(PurgeTest, PurgeProcedureStatusIsAnsweredAtOnce) {
    Block(0);
    SidePurger::purgeResult = 258;
    EXPECT_EQ(PurgeMemory(&globals, 100, nullptr), 258);
}

// The last argument turns the 0x2000 flag on or off, while a priority of -1 keeps the low byte.
// The state therefore goes from 0x2028 to 0x0028.
TEST_F(PurgeTest, SetPriorityKeepsOrChangesTheLowByte) {
    MemoryRef ref = NewBytes(1);
    SetPurgePriority(ref, 40, true);
    EXPECT_EQ(GetPurgeState(ref), 0x2000 + 40);
    SetPurgePriority(ref, -1, false);
    EXPECT_EQ(GetPurgeState(ref), 40);
}

TEST_F(PurgeTest, CountOfPurgedBlockChangesOnlyCountsAndLockRestoresAtNewCount) {
    MemoryRef ref = Block(0);
    PurgeMemory(&globals, 1, nullptr);
    ASSERT_TRUE(Purged(ref));
    SetRecordCount(ref, 100);
    EXPECT_EQ(GetRecordCount(ref), 100);
    EXPECT_EQ(GetHeader(ref)->allocated, 100);
    // Only the header's counts have changed. The block keeps its purged size of 16 record bytes
    // until the lock brings the data back at 100 records.
    EXPECT_EQ(ref->size, kHeader + 16);
    const auto* data = static_cast<const std::uint8_t*>(LockMemory(ref));
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(ref->size, kHeader + 100);
    EXPECT_EQ(data[99], 99);
    EXPECT_EQ(GetLockCount(ref), 1);
}

TEST_F(PurgeTest, GetRecordAndDeleteRestoreAPurgedBlock) {
    MemoryRef ref = Block(0);
    PurgeMemory(&globals, 1, nullptr);
    std::uint8_t byte = 0;
    GetRecord(ref, 7, &byte);
    EXPECT_EQ(byte, 7);
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(GetLockCount(ref), 0);
    PurgeMemory(&globals, 1, nullptr);
    ASSERT_TRUE(Purged(ref));
    DeleteRecords(ref, 0, 290);
    // NewBytes numbers the bytes modulo 256, so the ten left after deleting 290 are 290 to 299,
    // stored as 34 to 43. Wrong values here would mean that the delete worked on the purged
    // remains.
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{34, 35, 36, 37, 38, 39, 40, 41, 42, 43}));
}

TEST_F(PurgeTest, BlockBeingResizedIsNotPurgedToMakeRoomForItself) {
    MemoryRef growing = Block(0);
    MemoryRef other = Block(0);
    // The resize is refused once and turns to purging. Both blocks have priority 0, but the
    // growing one is spared, because purging it would drop the very data the resize has to carry
    // over.
    allocator.FailFrom(1000, 1);
    // The one other block frees far less than the slack wanted: the resize fails with 257.
    EXPECT_EQ(StatusOf(&globals, [&] { SetRecordCount(growing, 2000); }), kPurgeTooLittle);
    EXPECT_EQ(globals.failedRef, growing);
    EXPECT_EQ(SidePurger::purged, std::vector<MemoryRef>{other});
    EXPECT_EQ(GetRecordCount(growing), 300);
    EXPECT_FALSE(Purged(growing));
}

TEST_F(PurgeTest, RestoreOutOfMemoryPurgesOthersAndTriesAgain) {
    MemoryRef ref = Block(0);
    // The restore wants 65536 + 300 = 65836 bytes, and purging this block frees 70000 - 16 =
    // 69984, so one purge is enough.
    MemoryRef other = Block(0, 70000);  // more than the slack plus the block
    PurgeMemory(&globals, 1, nullptr);
    ASSERT_TRUE(Purged(ref));
    ASSERT_FALSE(Purged(other));
    // Each entry answers one restore call in turn. The first try fails, and with the list used up
    // the second succeeds.
    SidePurger::restoreResults = {kOutOfMemory};
    RestoreMemory(ref);
    EXPECT_FALSE(Purged(ref));
    EXPECT_TRUE(Purged(other)) << "purged to make room for the restore";
    EXPECT_EQ(GetPurgeState(ref) & kPurgeRestoring, 0);
    EXPECT_NE(globals.reserve, nullptr);
}

TEST_F(PurgeTest, RestoreOutOfMemoryAsksFreeMemoryProcedure) {
    MemoryRef ref = Block(0);
    PurgeMemory(&globals, 1, nullptr);
    FreeMemoryProbe::Install(&globals, 1 << 20);
    SidePurger::restoreResults = {kOutOfMemory};
    RestoreMemory(ref);
    EXPECT_FALSE(Purged(ref));
    EXPECT_EQ(FreeMemoryProbe::calls, 1);
    EXPECT_EQ(FreeMemoryProbe::lastSpare, ref);
    // The full 300 bytes are asked for, without a header, since the block itself still exists.
    EXPECT_EQ(FreeMemoryProbe::lastWanted, 0x10000 + 300);
}

// One way for a restore to fail: the results of the successive tries, the bytes the free-memory
// procedure claims to free, and the status that must reach the caller.
struct RestoreFailureCase {
    friend void PrintTo(const RestoreFailureCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::vector<Status> results;
    std::int64_t freedByProcedure;
    Status expected;
};

class RestoreFailureTest : public PurgeTest, public ::testing::WithParamInterface<RestoreFailureCase> {};

// After a failed restore the block must look as it did before the lock: purged, not marked as
// restoring and with no lock. Otherwise a later lock could take the 16 remaining bytes for the
// real records.
TEST_P(RestoreFailureTest, RaisesNamingTheBlockAndLeavesItPurged) {
    MemoryRef ref = Block(0);
    PurgeMemory(&globals, 1, nullptr);
    FreeMemoryProbe::Install(&globals, GetParam().freedByProcedure);
    SidePurger::restoreResults.assign(GetParam().results.begin(), GetParam().results.end());
    EXPECT_EQ(StatusOf(&globals, [&] { LockMemory(ref); }), GetParam().expected);
    EXPECT_EQ(globals.failedRef, ref);
    EXPECT_TRUE(Purged(ref));
    EXPECT_EQ(GetPurgeState(ref) & kPurgeRestoring, 0);
    EXPECT_EQ(GetLockCount(ref), 0);
    EXPECT_NE(globals.reserve, nullptr);
}

// An error such as -36 is raised as it stands. With a purge procedure set, freeing nothing counts
// as too little, unlike the case without one. In the last case enough is freed, but the second try
// fails too and there is no third.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreFailureTest,
    ::testing::Values(RestoreFailureCase{"FileError", {-36}, 0, -36},
                      RestoreFailureCase{"PurgeFreesTooLittle", {kOutOfMemory}, 0, kPurgeTooLittle},
                      RestoreFailureCase{
                          "OutOfMemoryTwice", {kOutOfMemory, kOutOfMemory}, 1 << 20, kOutOfMemory}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurgeTest, DisposeAndResetOfPurgedBlockTellTheProcedure) {
    MemoryRef disposed = Block(0);
    MemoryRef reset = Block(0);
    // The huge request makes sure that both blocks are purged, not just the first.
    PurgeMemory(&globals, 1 << 30, nullptr);
    DisposeMemory(disposed);
    EXPECT_EQ(SidePurger::disposeCalls, 1);
    // The reset throws the old records away, so the procedure is told to forget its copy and
    // nothing is restored. The new shape is 10 records of 2 bytes.
    ResetMemory(reset, 2, 10);
    EXPECT_EQ(SidePurger::disposeCalls, 2);
    EXPECT_FALSE(Purged(reset));
    EXPECT_EQ(reset->size, kHeader + 20);
    EXPECT_EQ(globals.bytesInUse, 0x4800 + kHeader + 20);
}

// The copy needs the real records, not the purged remains. At 256 bytes the contents run through 0
// to 255 once, so a missing or shifted part would show.
TEST_F(PurgeTest, DuplicateOfPurgedBlockCopiesItsRecords) {
    MemoryRef ref = Block(0, 256);
    PurgeMemory(&globals, 1, nullptr);
    MemoryRef copy = DuplicateMemory(ref);
    EXPECT_EQ(Bytes(copy), Bytes(ref));
    EXPECT_EQ(GetRecordCount(copy), 256);
}

}  // namespace
}  // namespace TextEngine
