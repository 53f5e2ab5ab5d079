/*
 * Checks the memory manager in ordinary use: blocks of equal-sized records reached through
 * references in a master table, with their counts, locks, tags and byte accounting. The tests
 * share a fixture that supplies an initialised MemoryGlobals and an allocator that can be told to
 * fail, so a test that shuts the manager down starts it again before it ends. Many tests compare
 * bytesInUse and firstFree with exact values, which exposes a leaked block or a lost slot as well
 * as a wrong result. Tables of cases cover resizing, bad arguments, raw byte moves and counted
 * lists, and the later tests cover what is done to all blocks of a tag.
 */
#include "engine/memory/TEMemory.h"

#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace TextEngine {
namespace {

using Testing::MemoryFixture;
using Testing::StatusOf;

constexpr std::int64_t kHeader = static_cast<std::int64_t>(sizeof(BlockHeader));

using MemoryTest = MemoryFixture;

TEST_F(MemoryTest, InitSetsUpGlobals) {
    EXPECT_EQ(globals.signature, 0x7777);
    EXPECT_EQ(globals.version, 143);
    // The manager's own memory is counted from the start: 0x4000 for the reserve and 0x0800 for
    // the master table.
    EXPECT_EQ(globals.bytesInUse, 0x4800);
    EXPECT_EQ(globals.masterTableBytes, 2048);
    EXPECT_EQ(globals.firstFree, 0);
    EXPECT_EQ(globals.ceiling, 0x7FFFFFFF);
    EXPECT_EQ(globals.purgeSlack, 0x10000);
    EXPECT_EQ(globals.tagCounter, 1);
    EXPECT_EQ(globals.currentTag, 1);
    EXPECT_NE(globals.reserve, nullptr);
    EXPECT_EQ(globals.purgeProc, nullptr);
}

TEST_F(MemoryTest, NonZeroCeilingIsKept) {
    ShutdownMemoryManager(&globals);
    InitMemoryManager(&globals, 5000);
    EXPECT_EQ(globals.ceiling, 5000);
}

// The reserve is optional and the master table is not. A threshold of 0x4000 refuses the reserve
// but lets the 2048-byte table through, so the manager starts with 0x0800 bytes in use. Refusing
// the table makes initialisation throw.
TEST_F(MemoryTest, InitFailsOnlyWithoutMasterTable) {
    ShutdownMemoryManager(&globals);
    allocator.FailFrom(0x4000);  // the reserve only
    InitMemoryManager(&globals, 0);
    EXPECT_EQ(globals.reserve, nullptr);
    EXPECT_EQ(globals.bytesInUse, 0x0800);
    ShutdownMemoryManager(&globals);
    allocator.FailFrom(2048, 1);  // the master table
    EXPECT_THROW(InitMemoryManager(&globals, 0), KVEngineException);
    allocator.Heal();
    // The manager is started once more so that the fixture finds a running one to shut down, and
    // to show that the failed start left nothing behind in the count.
    InitMemoryManager(&globals, 0);
    EXPECT_EQ(globals.bytesInUse, 0x4800);
}

TEST_F(MemoryTest, NewMemoryFillsHeaderAndCountsBytes) {
    MemoryRef ref = NewMemory(&globals, 12, 3, 4, ClearMode::kClear);
    const BlockHeader* header = GetHeader(ref);
    EXPECT_EQ(header->recordSize, 12);
    EXPECT_EQ(header->growBy, 4);
    EXPECT_EQ(header->count, 3);
    // The growth room is added at creation: 3 + 4 = 7 records, or 84 bytes of 12-byte records.
    EXPECT_EQ(header->allocated, 7);
    EXPECT_EQ(header->masterIndex, 0);
    EXPECT_EQ(header->lockCount, 0);
    // A new block has priority 128 in the low byte and no flags set.
    EXPECT_EQ(header->purgeState, 0x0080);
    EXPECT_EQ(header->tag, 1u);
    EXPECT_EQ(header->useCount, 0u);
    EXPECT_EQ(header->globals, &globals);
    EXPECT_EQ(ref->size, kHeader + 12 * 7);
    EXPECT_EQ(globals.bytesInUse, 0x4800 + kHeader + 12 * 7);
    EXPECT_EQ(globals.firstFree, 1);
    const auto* bytes = static_cast<const std::uint8_t*>(GetRecordPointer(ref, 0, false));
    // Clearing covers the spare room too, not just the 3 records in use.
    EXPECT_EQ(std::count(bytes, bytes + 12 * 7, 0), 12 * 7);
    DisposeMemory(ref);
    EXPECT_EQ(globals.bytesInUse, 0x4800);
}

// NewMemoryTag moves the counter from 1 to 2 and makes the new tag current, so an untagged
// allocation gets 2. Tags given by the caller, such as 9 and 10, are used as they are and leave
// the counter alone.
TEST_F(MemoryTest, TagsStampNewBlocks) {
    EXPECT_EQ(NewMemoryTag(&globals), 2);
    MemoryRef current = NewMemory(&globals, 1, 0, 0, ClearMode::kKeep);
    MemoryRef tagged = NewTaggedMemory(&globals, 1, 0, 0, 9);
    MemoryRef cleared = NewTaggedClearedMemory(&globals, 4, 2, 0, 10);
    EXPECT_EQ(GetMemoryTag(current), 2u);
    EXPECT_EQ(GetMemoryTag(tagged), 9u);
    EXPECT_EQ(GetMemoryTag(cleared), 10u);
    EXPECT_EQ(globals.tagCounter, 2);
    SetMemoryTag(current, 3);
    EXPECT_EQ(GetMemoryTag(current), 3u);
}

TEST_F(MemoryTest, NewMemoryFromBytesCopiesThem) {
    const std::array<std::int16_t, 3> units{7, -2, 300};
    MemoryRef ref = NewMemoryFromBytes(&globals, units.data(), 2, 3);
    EXPECT_EQ(GetRecordCount(ref), 3);
    EXPECT_EQ(GetByteSize(ref), 6);
    EXPECT_EQ(std::memcmp(GetRecordPointer(ref, 0, false), units.data(), 6), 0);
}

// firstFree is the lowest free slot. Freeing slot 3 while 2 is free changes nothing, whereas
// freeing 1 lowers it. When slot 1 is taken again, the search moves on to 2, which is still free.
TEST_F(MemoryTest, DisposedLowestSlotIsUsedNext) {
    std::vector<MemoryRef> refs;
    for (int i = 0; i < 4; ++i) refs.push_back(NewBytes(1));
    DisposeMemory(refs[2]);
    EXPECT_EQ(globals.firstFree, 2);
    DisposeMemory(refs[3]);
    EXPECT_EQ(globals.firstFree, 2) << "a higher slot does not move firstFree";
    DisposeMemory(refs[1]);
    EXPECT_EQ(globals.firstFree, 1);
    EXPECT_EQ(GetHeader(NewBytes(1))->masterIndex, 1);
    EXPECT_EQ(globals.firstFree, 2);
}

TEST_F(MemoryTest, MasterTableGrowsBy2048BytesAfter256References) {
    std::vector<MemoryRef> refs;
    for (int i = 0; i < 256; ++i) refs.push_back(NewMemory(&globals, 1, 0, 0, ClearMode::kKeep));
    // With all 256 entries taken there is no free slot, and -1 says so. The table grows only when
    // the next block needs an entry.
    EXPECT_EQ(globals.firstFree, -1);
    EXPECT_EQ(globals.masterTableBytes, 2048);
    const std::int64_t before = globals.bytesInUse;
    MemoryRef extra = NewMemory(&globals, 1, 0, 0, ClearMode::kKeep);
    EXPECT_EQ(globals.masterTableBytes, 4096);
    EXPECT_EQ(GetHeader(extra)->masterIndex, 256);
    // The new block took the first entry of the added part, so the next free one is 257.
    EXPECT_EQ(globals.firstFree, 257);
    EXPECT_EQ(globals.bytesInUse, before + 2048 + kHeader);
    DisposeMemory(refs[10]);
    // A slot freed in the old part counts as lowest again, although the table has grown past it.
    EXPECT_EQ(globals.firstFree, 10);
}

// The use count goes up with a lock and is not lowered by an unlock, while the lock count stops at
// 0. GetRecordPointer takes a lock only when its last argument is true, and MemoryLock gives its
// lock back at the end of its scope.
TEST_F(MemoryTest, LockCountsAndUseCounts) {
    MemoryRef ref = NewBytes(4);
    void* data = LockMemory(ref);
    EXPECT_EQ(data, GetRecordPointer(ref, 0, false));
    LockMemory(ref);
    EXPECT_EQ(GetLockCount(ref), 2);
    EXPECT_EQ(GetHeader(ref)->useCount, 2u);
    UnlockMemory(ref);
    UnlockMemory(ref);
    UnlockMemory(ref);
    EXPECT_EQ(GetLockCount(ref), 0) << "an extra unlock leaves the count at 0";
    EXPECT_EQ(GetHeader(ref)->useCount, 2u);
    GetRecordPointer(ref, 2, true);
    EXPECT_EQ(GetLockCount(ref), 1);
    ClearLockCount(ref);
    EXPECT_EQ(GetLockCount(ref), 0);
    {
        MemoryLock lock(ref);
        EXPECT_EQ(GetLockCount(ref), 1);
        EXPECT_EQ(lock.As<std::uint8_t>()[3], 3);
    }
    EXPECT_EQ(GetLockCount(ref), 0);
}

// The operations differ in their locking: setting the count and deleting keep the lock count,
// while appending and inserting hand out a pointer and so must leave the block locked.
enum class Op { kSetCount, kAppend, kInsertAtEnd, kDelete };

// One resize of a block of 4-byte records: its starting count, growth room and locks, the
// operation with its argument, and the count, room and locks expected afterwards. For kDelete the
// argument is the number of records removed from the front.
struct ResizeCase {
    friend void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::int64_t count;
    std::int16_t growBy;
    std::uint16_t locks;
    Op op;
    std::int64_t arg;
    std::int64_t wantCount;
    std::int64_t wantAllocated;
    std::uint16_t wantLocks;
};

class ResizeTest : public MemoryFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, CountAllocatedAndLocks) {
    const ResizeCase& c = GetParam();
    MemoryRef ref = NewMemory(&globals, 4, c.count, c.growBy, ClearMode::kClear);
    for (std::uint16_t i = 0; i < c.locks; ++i) LockMemory(ref);
    const std::int64_t bytesBefore = globals.bytesInUse;
    const std::int64_t allocatedBefore = GetHeader(ref)->allocated;
    switch (c.op) {
        case Op::kSetCount:
            SetRecordCount(ref, c.arg);
            break;
        case Op::kAppend:
            AppendRecords(ref, c.arg, ClearMode::kClear);
            break;
        case Op::kInsertAtEnd:
            InsertRecords(ref, c.count, c.arg);
            break;
        case Op::kDelete:
            DeleteRecords(ref, 0, c.arg);
            break;
    }
    EXPECT_EQ(GetRecordCount(ref), c.wantCount);
    EXPECT_EQ(GetHeader(ref)->allocated, c.wantAllocated);
    EXPECT_EQ(GetLockCount(ref), c.wantLocks);
    // The accounting must follow the allocated room and not the count. A shrink that keeps its
    // room therefore changes bytesInUse by 0.
    EXPECT_EQ(globals.bytesInUse - bytesBefore, 4 * (c.wantAllocated - allocatedBefore));
}

// Growth happens only when the count passes the room, and then adds growBy anew: 3 records with 2
// spare have room for 5, and a count of 6 gives 6 + 2 = 8. Appending takes a lock only if there is
// none, so an unlocked block ends with 1 and a block locked twice stays at 2. Locks do not prevent
// growth, as AppendLockedTwice goes from 3 to 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeTest,
    ::testing::Values(ResizeCase{"SameCount", 3, 2, 0, Op::kSetCount, 3, 3, 5, 0},
                      ResizeCase{"WithinRoom", 3, 2, 0, Op::kSetCount, 5, 5, 5, 0},
                      ResizeCase{"ShrinkKeepsRoom", 3, 2, 0, Op::kSetCount, 1, 1, 5, 0},
                      ResizeCase{"GrowAddsGrowBy", 3, 2, 0, Op::kSetCount, 6, 6, 8, 0},
                      ResizeCase{"AppendUnlocked", 3, 2, 0, Op::kAppend, 4, 7, 9, 1},
                      ResizeCase{"AppendLockedOnce", 3, 2, 1, Op::kAppend, 1, 4, 5, 1},
                      ResizeCase{"AppendLockedTwice", 3, 0, 2, Op::kAppend, 1, 4, 4, 2},
                      ResizeCase{"InsertAtEndUnlocked", 2, 16, 0, Op::kInsertAtEnd, 3, 5, 18, 1},
                      ResizeCase{"InsertAtEndGrows", 2, 0, 1, Op::kInsertAtEnd, 3, 5, 5, 1},
                      ResizeCase{"DeleteKeepsRoom", 5, 1, 0, Op::kDelete, 2, 3, 6, 0},
                      ResizeCase{"DeleteNothing", 5, 1, 0, Op::kDelete, 0, 5, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryTest, AppendClearsNewRecordsAndAnswersTheFirst) {
    MemoryRef ref = NewBytes(3, 8);
    // The block has room for 3 + 8 = 11 bytes, so the append stays within it. The stale 0xEE bytes
    // would show if the append relied on fresh memory being zero.
    std::memset(GetRecordPointer(ref, 3, false), 0xEE, 8);  // stale bytes in the room
    auto* first = static_cast<std::uint8_t*>(AppendRecords(ref, 2, ClearMode::kClear));
    EXPECT_EQ(first, GetRecordPointer(ref, 3, false));
    UnlockMemory(ref);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2, 0, 0}));
}

// Inserted records are not cleared, and the caller has to fill them. Inserting at the count hands
// back the old bytes 4 and 5 still lying in the room, and inserting at 1 moves the tail up by two
// before 90 and 91 are written.
TEST_F(MemoryTest, InsertOpensGapAndAtCountActsAsAppendWithoutClearing) {
    MemoryRef ref = NewBytes(6);
    SetRecordCount(ref, 4);  // bytes 4 and 5 stay in the room
    auto* end = static_cast<std::uint8_t*>(InsertRecords(ref, 4, 2));
    EXPECT_EQ(end, GetRecordPointer(ref, 4, false));
    UnlockMemory(ref);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
    auto* gap = static_cast<std::uint8_t*>(InsertRecords(ref, 1, 2));
    gap[0] = 90;
    gap[1] = 91;
    UnlockMemory(ref);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 90, 91, 1, 2, 3, 4, 5}));
}

TEST_F(MemoryTest, DeleteMovesTailDown) {
    MemoryRef ref = NewBytes(6);
    // Removing records 1 and 2 moves 3, 4 and 5 down. The next delete ends exactly at the count,
    // so there is no tail to move.
    DeleteRecords(ref, 1, 2);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 3, 4, 5}));
    DeleteRecords(ref, 2, 2);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 3}));
}

struct BadArgumentCase {
    friend void PrintTo(const BadArgumentCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // A plain function pointer is enough here because the lambdas in the table capture nothing.
    void (*call)(MemoryRef ref);  // on a block of 4 records
};

class BadArgumentTest : public MemoryFixture, public ::testing::WithParamInterface<BadArgumentCase> {};

// Counts and indexes outside the records are a caller's fault: asserted, nothing written.
TEST_P(BadArgumentTest, IsAssertedAndLeavesBlockAlone) {
    MemoryRef ref = NewBytes(4);
    // The argument check has to come before the block is touched, since the contents are compared
    // right after the assertion.
    EXPECT_THROW(GetParam().call(ref), KVAssert);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2, 3}));
}

// The cases sit just outside the limits of a block of 4 records. Inserting at 4 would be a legal
// append, so 5 is the first bad index, and deleting 2 records from 3 would end at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArgumentTest,
    ::testing::Values(BadArgumentCase{"InsertBeforeStart", [](MemoryRef r) { InsertRecords(r, -1, 1); }},
                      BadArgumentCase{"InsertPastCount", [](MemoryRef r) { InsertRecords(r, 5, 1); }},
                      BadArgumentCase{"InsertNegativeCount", [](MemoryRef r) { InsertRecords(r, 0, -1); }},
                      BadArgumentCase{"DeletePastCount", [](MemoryRef r) { DeleteRecords(r, 3, 2); }},
                      BadArgumentCase{"DeleteBeforeStart", [](MemoryRef r) { DeleteRecords(r, -1, 1); }},
                      BadArgumentCase{"DeleteNegativeCount", [](MemoryRef r) { DeleteRecords(r, 0, -2); }},
                      BadArgumentCase{"AppendNegative",
                                      [](MemoryRef r) { AppendRecords(r, -1, ClearMode::kClear); }},
                      BadArgumentCase{"NegativeCount", [](MemoryRef r) { SetRecordCount(r, -1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The record size must be at least 1, while the count and the growth room may be 0 but not
// negative.
TEST_F(MemoryTest, BadSizesForNewMemoryAreAsserted) {
    EXPECT_THROW(NewMemory(&globals, 0, 1, 0, ClearMode::kKeep), KVAssert);
    EXPECT_THROW(NewMemory(&globals, 1, -1, 0, ClearMode::kKeep), KVAssert);
    EXPECT_THROW(NewMemory(&globals, 1, 1, -1, ClearMode::kKeep), KVAssert);
}

// 16 bytes times 2^60 records is 2^64, which does not fit in 64 bits. A product wrapped to 0 would
// yield a block with a huge count and no records, so the size must be found impossible and end as
// an ordinary out-of-memory failure.
TEST_F(MemoryTest, CountTooLargeForMemoryIsOutOfMemory) {
    EXPECT_EQ(
        StatusOf(&globals, [&] { NewMemory(&globals, 16, std::int64_t{1} << 60, 0, ClearMode::kKeep); }),
        kOutOfMemory);
    EXPECT_EQ(globals.bytesInUse, 0x4800);
}

// An index below 0 or from the count upwards is not an error here, unlike for inserting and
// deleting: record 0 is copied instead. A caller can't tell from the result that its index was out
// of range.
TEST_F(MemoryTest, GetRecordOutsideRecordsCopiesRecordZero) {
    const std::array<std::int32_t, 3> values{11, 22, 33};
    MemoryRef ref = NewMemoryFromBytes(&globals, values.data(), 4, 3);
    for (const std::int64_t index : {std::int64_t{-1}, std::int64_t{3}, std::int64_t{100}}) {
        std::int32_t out = 0;
        GetRecord(ref, index, &out);
        EXPECT_EQ(out, 11) << "index " << index;
    }
    std::int32_t out = 0;
    GetRecord(ref, 2, &out);
    EXPECT_EQ(out, 33);
}

TEST_F(MemoryTest, GetRecordOfBlockWithoutRoomGivesZeros) {
    MemoryRef ref = NewMemory(&globals, 4, 0, 0, ClearMode::kKeep);
    // Starting from -1 shows that the zeros are really written. The block has no room at all, so
    // there is no record 0 to fall back on.
    std::int32_t out = -1;
    GetRecord(ref, 0, &out);
    EXPECT_EQ(out, 0);
}

TEST_F(MemoryTest, CompactShrinksToCount) {
    MemoryRef ref = NewBytes(3, 100);
    const std::int64_t before = globals.bytesInUse;
    CompactMemory(ref);
    EXPECT_EQ(GetHeader(ref)->allocated, 3);
    EXPECT_EQ(ref->size, kHeader + 3);
    EXPECT_EQ(globals.bytesInUse, before - 100);
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2}));
}

// The reset takes a new record size and growth room and drops the records. The room becomes 5
// records of 8 bytes, 40 in place of 10, so bytesInUse rises by 30.
TEST_F(MemoryTest, ResetMemoryTakesNewShape) {
    MemoryRef ref = NewBytes(10);
    const std::int64_t before = globals.bytesInUse;
    ResetMemory(ref, 8, 5);
    const BlockHeader* header = GetHeader(ref);
    EXPECT_EQ(header->recordSize, 8);
    EXPECT_EQ(header->count, 0);
    EXPECT_EQ(header->allocated, 5);
    EXPECT_EQ(header->growBy, 5);
    EXPECT_EQ(ref->size, kHeader + 40);
    EXPECT_EQ(globals.bytesInUse, before + 30);
}

TEST_F(MemoryTest, DuplicatesCopyRecordsAndTakeTags) {
    MemoryRef source = NewBytes(5, 3);
    SetMemoryTag(source, 44);
    MemoryRef copy = DuplicateMemory(source);
    EXPECT_EQ(Bytes(copy), Bytes(source));
    EXPECT_EQ(GetHeader(copy)->growBy, 3);
    EXPECT_EQ(GetMemoryTag(copy), 1u) << "a copy carries the current tag";
    // Copying must leave the source with the lock count it had.
    EXPECT_EQ(GetLockCount(source), 0);
    EXPECT_EQ(GetMemoryTag(DuplicateMemoryWithTag(source, 45)), 45u);
    // The IfAny form passes null through, so an optional block can be copied without a test by the
    // caller.
    EXPECT_EQ(DuplicateMemoryIfAny(nullptr), nullptr);
    EXPECT_NE(DuplicateMemoryIfAny(source), nullptr);
}

// The destination starts with 1-byte records and takes on the source's record size of 8, so its
// old shape doesn't matter.
TEST_F(MemoryTest, CopyMemoryIntoTakesRecordSizeAndCount) {
    const std::array<std::int64_t, 4> values{1, 2, 3, 4};
    MemoryRef source = NewMemoryFromBytes(&globals, values.data(), 8, 4);
    MemoryRef destination = NewBytes(2);
    CopyMemoryInto(source, destination);
    EXPECT_EQ(GetRecordSize(destination), 8);
    EXPECT_EQ(GetRecordCount(destination), 4);
    EXPECT_TRUE(EqualMemory(source, destination));
    EXPECT_EQ(GetLockCount(destination), 0);
    EXPECT_EQ(GetLockCount(source), 0);
    // Only a lower limit is checked, as the destination may keep some growth room beyond the 4
    // records.
    EXPECT_GE(GetHeader(destination)->allocated, 4);
}

TEST_F(MemoryTest, EqualMemoryComparesBytes) {
    const std::array<std::uint8_t, 4> bytes{1, 2, 3, 4};
    MemoryRef a = NewMemoryFromBytes(&globals, bytes.data(), 1, 4);
    MemoryRef sameBytesOtherRecords = NewMemoryFromBytes(&globals, bytes.data(), 2, 2);
    MemoryRef shorter = NewMemoryFromBytes(&globals, bytes.data(), 1, 3);
    MemoryRef different = NewBytes(4);
    // Four records of 1 byte equal two of 2 bytes, because the total size and the bytes decide,
    // not the record size.
    EXPECT_TRUE(EqualMemory(a, sameBytesOtherRecords));
    EXPECT_FALSE(EqualMemory(a, shorter));
    EXPECT_FALSE(EqualMemory(a, different));
}

// One move inside a buffer of 24 letters. Source and destination are offsets, and the sign of the
// length chooses the direction: with a negative one, both offsets mark the position just past the
// bytes concerned.
struct MoveCase {
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int source;
    int destination;
    std::int64_t length;
    const char* expected;  // the 24 bytes afterwards
};

class MoveBytesTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveBytesTest, MovesAsDescribed) {
    // The alignment fixes the address of each offset, so an odd offset is an odd address in any
    // run. The extra byte holds the terminator.
    alignas(8) char buffer[25] = "abcdefghijklmnopqrstuvwx";
    MoveBytes(buffer + GetParam().source, buffer + GetParam().destination, GetParam().length);
    EXPECT_EQ(std::string(buffer, 24), GetParam().expected);
}

// BackwardApart moves the four letters before offset 4 to those before 12. In
// BackwardOverlapDownBytes j and i are copied first and land on letters still to be read, which
// gives ijijij. In BackwardOverlapDownWords eight letters, mnopqrst, move as one word, and the
// last two are then read from places already overwritten, giving st in place of kl.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveBytesTest,
    ::testing::Values(MoveCase{"ForwardOverlapUp", 0, 2, 6, "ababcdefijklmnopqrstuvwx"},
                      MoveCase{"ForwardOverlapDown", 2, 0, 6, "cdefghghijklmnopqrstuvwx"},
                      MoveCase{"Zero", 0, 4, 0, "abcdefghijklmnopqrstuvwx"},
                      // Negative: the bytes ending at the source go to the bytes ending at the destination.
                      MoveCase{"BackwardApart", 4, 12, -4, "abcdefghabcdmnopqrstuvwx"},
                      MoveCase{"BackwardOverlapUp", 8, 10, -6, "abcdcdefghklmnopqrstuvwx"},
                      // Copied from the top down, so an overlap downwards repeats the top bytes.
                      MoveCase{"BackwardOverlapDownBytes", 10, 8, -6, "abijijijijklmnopqrstuvwx"},
                      MoveCase{"BackwardOverlapDownWords", 20, 12, -10, "abstmnopqrstmnopqrstuvwx"},
                      // Eight bytes at a time: the word is read whole before it is written.
                      MoveCase{"BackwardOverlapDownOneWord", 12, 10, -8, "abefghijklklmnopqrstuvwx"},
                      MoveCase{"BackwardOddAddresses", 9, 21, -5, "abcdefghijklmnopefghivwx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillBytesTest, FillsTheRange) {
    std::array<std::uint8_t, 6> bytes{};
    FillBytes(bytes.data() + 1, 3, 0xAB);
    // A negative length writes nothing, so the first byte stays 0.
    FillBytes(bytes.data(), -2, 0xCD);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0, 0xAB, 0xAB, 0xAB, 0, 0}));
}

TEST(RecordBytesTest, MultipliesForEverySize) {
    for (const std::int16_t size : {1, 2, 3, 4, 8, 12, 16, 480}) EXPECT_EQ(RecordBytes(size, 7), 7 * size);
}

TEST_F(MemoryTest, StackOperations) {
    MemoryRef ref = NewMemory(&globals, 4, 0, 2, ClearMode::kKeep);
    // Filling the room for two records with 0xFF shows that a push clears the record it adds.
    std::memset(GetRecordPointer(ref, 0, false), 0xFF, 8);
    EXPECT_EQ(PushRecord(ref), 0);
    EXPECT_EQ(PushRecord(ref), 1);
    EXPECT_EQ(GetLockCount(ref), 0);
    // The third push exceeds the room of two, so the block has to grow while keeping the first two
    // records.
    auto* data = static_cast<std::int32_t*>(PushRecordAndLock(ref));
    EXPECT_EQ(GetLockCount(ref), 1);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[2], 0);
    data[0] = 10;
    data[1] = 11;
    data[2] = 12;
    // Removing the first record moves the others down, so 11 becomes record 0. The answer is the
    // number of records left, 2.
    EXPECT_EQ(UnlockPopFirstRecord(ref), 2);
    EXPECT_EQ(GetLockCount(ref), 0);
    std::int32_t first = 0;
    GetRecord(ref, 0, &first);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(PopRecord(ref), 1);
    LockMemory(ref);
    UnlockAndEmpty(ref);
    EXPECT_EQ(GetRecordCount(ref), 0);
    EXPECT_EQ(GetLockCount(ref), 0);
    // The two pops answer an empty stack differently: PopRecord gives 0 and PopFirstRecord gives
    // -1. A caller that tests for emptiness must not treat them alike.
    EXPECT_EQ(PopRecord(ref), 0) << "popping an empty stack deletes nothing";
    EXPECT_EQ(PopFirstRecord(ref), -1);
    LockMemory(ref);
    EXPECT_EQ(UnlockPopRecord(ref), 0);
}

struct CountedCase {
    friend void PrintTo(const CountedCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::int16_t recordSize;
    std::int64_t count;
    // The count expected after the call. It equals the starting count when nothing is inserted.
    std::int64_t wantCount;  // -1: raises 523
};

class LockCountedTest : public MemoryFixture, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(LockCountedTest, InsertsCountOrRaises) {
    const CountedCase& c = GetParam();
    MemoryRef ref = NewMemory(&globals, c.recordSize, c.count, 0, ClearMode::kClear);
    // The pattern makes the old records recognisable. After a count is put in front of three of
    // them, the last one is at index 3 and reads 0x1111.
    if (c.count > 0) std::memset(GetRecordPointer(ref, 0, false), 0x11, RecordBytes(c.recordSize, c.count));
    void* data = nullptr;
    const Status status = StatusOf(&globals, [&] { data = LockCounted(ref); });
    if (c.wantCount < 0) {
        // The length is checked before anything is changed, so a refused list has neither an extra
        // record nor a lock.
        EXPECT_EQ(status, kCountedListTooLong);
        EXPECT_EQ(GetRecordCount(ref), c.count);
        EXPECT_EQ(GetLockCount(ref), 0);
        return;
    }
    ASSERT_EQ(status, kNoFailure);
    EXPECT_EQ(GetRecordCount(ref), c.wantCount);
    EXPECT_EQ(GetLockCount(ref), 1);
    if (c.wantCount > c.count) {
        const auto* units = static_cast<const std::int16_t*>(data);
        EXPECT_EQ(units[0], c.count);
        if (c.count > 0) {
            EXPECT_EQ(units[c.count], 0x1111) << "the records follow the count";
        }
    }
}

// For 2-byte records the old count is inserted as a new first record: 3 records become 4, with 3
// in front. This works up to 254 records. At 255 the list is locked without an insertion, and 256
// raises the failure. Records of 4 bytes are only locked, so 300 of them pass.
INSTANTIATE_TEST_SUITE_P(Table, LockCountedTest,
                         ::testing::Values(CountedCase{"Empty", 2, 0, 1}, CountedCase{"Three", 2, 3, 4},
                                           CountedCase{"Max", 2, 254, 255}, CountedCase{"Full", 2, 255, 255},
                                           CountedCase{"TooLong", 2, 256, -1},
                                           CountedCase{"OtherRecordSize", 4, 300, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryTest, TagSweepFreesLockedAndUnlockedBlocksOfTheTag) {
    const std::int64_t before = globals.bytesInUse;
    const auto tag = static_cast<std::uint64_t>(NewMemoryTag(&globals));
    MemoryRef locked = NewBytes(300);
    // Locks do not protect a block from the sweep, and two are taken to show that it needs no
    // matching unlocks.
    LockMemory(locked);
    LockMemory(locked);
    NewBytes(10);
    MemoryRef other = NewTaggedMemory(&globals, 1, 5, 0, 77);
    DisposeTaggedMemory(&globals, tag);
    EXPECT_EQ(globals.bytesInUse, before + other->size);
    EXPECT_EQ(globals.firstFree, 0);
    EXPECT_EQ(GetRecordCount(other), 5);
    // Tag 0 stands for all tags, so the block tagged 77 goes as well.
    DisposeTaggedMemory(&globals, 0);
    EXPECT_EQ(globals.bytesInUse, before);
}

TEST_F(MemoryTest, TagSweepOfInterleavedTagsFreesExactlyTheTagsBlocks) {
    const std::int64_t start = globals.bytesInUse;
    // Twelve blocks of three tags in turn (block i holds i + 1 records); one is retagged and one
    // is copied under another tag, so each tag's blocks lie scattered over the table.
    std::vector<MemoryRef> blocks;
    for (int i = 0; i < 12; ++i) blocks.push_back(NewTaggedMemory(&globals, 1, i + 1, 0, 20 + i % 3));
    SetMemoryTag(blocks[4], 20);
    blocks.push_back(DuplicateMemoryWithTag(blocks[0], 22));
    // The expected tags and counts are kept apart from the blocks, at matching indexes. Block 4
    // would have 21 from the pattern but was retagged to 20, and the last entry is the copy of
    // block 0 with its single record.
    std::vector<std::uint64_t> tags = {20, 21, 22, 20, 20, 22, 20, 21, 22, 20, 21, 22, 22};
    std::vector<std::int64_t> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    std::vector<bool> live(blocks.size(), true);
    // The sizes are added up before the sweep, because a reference must not be read once its block
    // is freed. The live flags keep later rounds away from freed references.
    auto sweep = [&](std::uint64_t tag) {
        std::int64_t freed = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (!live[i] || tags[i] != tag) continue;
            freed += blocks[i]->size;
            live[i] = false;
        }
        const std::int64_t before = globals.bytesInUse;
        DisposeTaggedMemory(&globals, tag);
        EXPECT_EQ(globals.bytesInUse, before - freed) << "tag " << tag;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (!live[i]) continue;
            EXPECT_EQ(GetMemoryTag(blocks[i]), tags[i]) << "block " << i << " after tag " << tag;
            EXPECT_EQ(GetRecordCount(blocks[i]), counts[i]) << "block " << i << " after tag " << tag;
        }
    };
    const std::int64_t firstSlot = GetHeader(blocks[0])->masterIndex;
    sweep(20);
    // Block 0 had tag 20 and the lowest slot of the set, so its slot is now the first free one.
    EXPECT_EQ(globals.firstFree, firstSlot);
    // A block made afterwards takes a freed slot and goes with its tag.
    blocks.push_back(NewTaggedMemory(&globals, 1, 3, 0, 21));
    tags.push_back(21);
    counts.push_back(3);
    live.push_back(true);
    EXPECT_EQ(GetHeader(blocks.back())->masterIndex, firstSlot);
    sweep(21);
    sweep(20);  // a tag with no blocks left frees nothing
    sweep(22);
    EXPECT_EQ(globals.bytesInUse, start);
}

// A purge procedure that makes two blocks of a tag when it is first told to forget a block.
struct SweepMaker {
    static Status Proc(MemoryRef, MemoryGlobals* globals, std::int16_t verb) {
        // The test for an empty list limits this to the first call, so that disposing of further
        // purged blocks makes no more of them.
        if (verb == kPurgeVerbDispose && made.empty()) {
            made.push_back(NewTaggedMemory(globals, 1, 1, 0, tag));
            made.push_back(NewTaggedMemory(globals, 1, 2, 0, tag));
        }
        return kNoFailure;
    }
    // The procedure is a plain function without an argument for test data, so it shares these
    // through static members.
    static inline std::vector<MemoryRef> made;
    static inline std::uint64_t tag = 0;
};

TEST_F(MemoryTest, TagSweepTakesBlocksMadeDuringItOnlyAboveTheSlotItFrees) {
    // Static members outlive a test, so blocks left in the list by an earlier run would keep the
    // procedure from making any.
    SweepMaker::made.clear();
    SweepMaker::tag = 30;
    globals.purgeProc = &SweepMaker::Proc;
    MemoryRef first = NewTaggedMemory(&globals, 1, 4, 0, 30);
    MemoryRef purged = NewTaggedMemory(&globals, 1, 5, 0, 30);
    MemoryRef last = NewTaggedMemory(&globals, 1, 6, 0, 30);
    // The flag is set by hand without a real purge. It is enough to make the sweep call the
    // procedure when it frees this block.
    GetHeader(purged)->purgeState |= kPurgePurged;
    const std::int64_t firstSlot = GetHeader(first)->masterIndex;
    // All three blocks will be gone, so their sizes are taken off while the references can still
    // be read.
    const std::int64_t before = globals.bytesInUse - first->size - purged->size - last->size;
    DisposeTaggedMemory(&globals, 30);
    // Forgetting the purged block makes one block in the slot freed before it, which a scan of
    // the table has passed, and one above every block, which the scan reaches and frees.
    ASSERT_EQ(SweepMaker::made.size(), 2u);
    MemoryRef kept = SweepMaker::made[0];
    EXPECT_EQ(GetHeader(kept)->masterIndex, firstSlot);
    EXPECT_EQ(GetRecordCount(kept), 1);
    EXPECT_EQ(globals.bytesInUse, before + kept->size);
    // The procedure is removed before the fixture shuts the manager down.
    globals.purgeProc = nullptr;
}

// When the room is too small it becomes the larger of the wish and twice the old room. A wish for
// 12 with room for 10 gives 20, and 100 exceeds twice 20, so it is met exactly. Doubling keeps
// repeated small wishes from moving the block each time.
TEST_F(MemoryTest, ReservedRoomKeepsCountAndRecordsAndAtLeastDoubles) {
    MemoryRef ref = NewBytes(10);
    ReserveRecords(ref, 12);
    EXPECT_EQ(GetRecordCount(ref), 10);
    EXPECT_EQ(GetHeader(ref)->allocated, 20) << "the room doubles when a little more is wanted";
    EXPECT_EQ(Bytes(ref), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ReserveRecords(ref, 15);
    EXPECT_EQ(GetHeader(ref)->allocated, 20) << "room enough already";
    ReserveRecords(ref, 100);
    EXPECT_EQ(GetHeader(ref)->allocated, 100) << "a larger wish is met exactly";
    const std::int64_t size = ref->size;
    SetRecordCount(ref, 100);
    EXPECT_EQ(ref->size, size) << "growing into the room moves nothing";
}

// Unlocking by tag takes one lock from each block of the tag and leaves an unlocked one at 0,
// while resetting drops all locks at once. Block a goes from 3 to 2 and then to 0. Tag 0 again
// means all blocks.
TEST_F(MemoryTest, TaggedLockResetsAndUnlocks) {
    MemoryRef a = NewTaggedMemory(&globals, 1, 1, 0, 5);
    MemoryRef b = NewTaggedMemory(&globals, 1, 1, 0, 5);
    MemoryRef c = NewTaggedMemory(&globals, 1, 1, 0, 6);
    for (MemoryRef ref : {a, a, a, c, c}) LockMemory(ref);
    UnlockTaggedMemory(&globals, 5);
    EXPECT_EQ(GetLockCount(a), 2);
    EXPECT_EQ(GetLockCount(b), 0);
    EXPECT_EQ(GetLockCount(c), 2);
    ResetTaggedLocks(&globals, 5);
    EXPECT_EQ(GetLockCount(a), 0);
    EXPECT_EQ(GetLockCount(c), 2);
    UnlockTaggedMemory(&globals, 0);
    EXPECT_EQ(GetLockCount(c), 1);
    ResetTaggedLocks(&globals, 0);
    EXPECT_EQ(GetLockCount(c), 0);
}

TEST_F(MemoryTest, FailureInsideProtectedOperationLeavesTagUnlocked) {
    // The tag is made before the blocks so that both carry it, and the handler can then find them
    // without knowing which locks were held.
    const auto tag = static_cast<std::uint64_t>(NewMemoryTag(&globals));
    MemoryRef a = NewBytes(4);
    MemoryRef b = NewBytes(4);
    const Status status = Protect(
        &globals,
        [&] {
            LockMemory(a);
            LockMemory(b);
            LockMemory(b);
            RaiseFailure(&globals, kOutOfMemory, b);
        },
        [&](const EngineFailure&) { ResetTaggedLocks(&globals, tag); });
    EXPECT_EQ(status, kOutOfMemory);
    EXPECT_EQ(GetLockCount(a), 0);
    EXPECT_EQ(GetLockCount(b), 0);
}

// Disposing through UnlockAndDisposeMemory or the forced form works on locked blocks, even with
// two locks held. The IfAny forms accept null and answer null, so a caller can assign the result
// to its own reference and is not left with a stale one.
TEST_F(MemoryTest, DisposeVariants) {
    MemoryRef locked = NewBytes(4);
    LockMemory(locked);
    LockMemory(locked);
    UnlockAndDisposeMemory(locked);
    EXPECT_EQ(DisposeMemoryIfAny(nullptr), nullptr);
    EXPECT_EQ(DisposeMemoryIfAny(NewBytes(2)), nullptr);
    EXPECT_EQ(ForceDisposeMemoryIfAny(nullptr), nullptr);
    MemoryRef forced = NewBytes(2);
    LockMemory(forced);
    EXPECT_EQ(ForceDisposeMemoryIfAny(forced), nullptr);
    EXPECT_EQ(globals.bytesInUse, 0x4800);
    EXPECT_EQ(globals.firstFree, 0);
}

TEST_F(MemoryTest, ShutdownFreesEveryBlock) {
    // With 300 blocks the master table has to grow past its first 256 entries, so the shutdown
    // must also cover the added part. The first block has no records and is a header alone.
    for (int i = 0; i < 300; ++i) NewBytes(i);
    ShutdownMemoryManager(&globals);
    // No allocation is left at all, which includes the master table and the reserve.
    EXPECT_EQ(allocator.Live(), 0);
    EXPECT_EQ(globals.bytesInUse, 0);
    InitMemoryManager(&globals, 0);  // for the fixture's own shut-down
}

}  // namespace
}  // namespace TextEngine
