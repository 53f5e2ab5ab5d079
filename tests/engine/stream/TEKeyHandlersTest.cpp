/*
 * Tests the engine's table of key handlers, which ties stream keys to the functions that read and
 * write them, and the status and null handlers used with it. The table hangs off the globals as
 * streamHandlers: it does not exist until GetKeyHandlerTable, SetKeyHandler or CopyKeyHandlers
 * first needs it, is then filled with the default records in ascending key order, and goes away
 * with its last record. Tests change it and compare the records copied out of it. A copy is a
 * separate table, which ReportStreamStatus can be given in place of the engine's.
 */
#include "engine/stream/TEKeyHandlers.h"

#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine::Testing {
namespace {

// Ascending, since tests use positions in this list as table indexes. Keys 3, 20 and 24 are absent
// from the run 0 to 26; tests below rely on 3 and 20 being missing.
const std::vector<std::int16_t> kDefaultKeys = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                                14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 296, 297};

// Only the address matters here: it tells a replaced handler from a default one. The same goes for
// OtherWrite and OtherProc.
std::int16_t OtherRead(Document*, std::int16_t, MemoryRef, std::int64_t*, void*, std::int64_t*) {
    return 1;
}

std::int16_t OtherWrite(Document*, std::int16_t, MemoryRef, std::int64_t*, void*, std::int64_t*) {
    return 1;
}

Status OtherProc(void*, std::int16_t, std::int64_t*, std::int64_t*, void*) {
    return kNoFailure;
}

class KeyHandlersTest : public StreamFixture {
protected:
    // Copies the records out in table order, so a comparison does not hold pointers into a table
    // that a later call may change or dispose.
    std::vector<KeyHandler> Records(MemoryRef table) {
        std::vector<KeyHandler> records(static_cast<std::size_t>(GetRecordCount(table)));
        for (std::size_t i = 0; i < records.size(); ++i)
            GetRecord(table, static_cast<std::int64_t>(i), &records[i]);
        return records;
    }
    std::vector<std::int16_t> Keys(MemoryRef table) {
        std::vector<std::int16_t> keys;
        for (const KeyHandler& record : Records(table)) keys.push_back(record.key);
        return keys;
    }
    // The key goes in through the record and GetKeyHandler fills in the rest. EXPECT rather than
    // ASSERT, because gtest's fatal assertions cannot be used in a function that returns a value.
    KeyHandler Get(std::int16_t key) {
        KeyHandler handler;
        handler.key = key;
        EXPECT_EQ(GetKeyHandler(Globals(), &handler), kNoFailure) << key;
        return handler;
    }
};

TEST_F(KeyHandlersTest, TheTableIsMadeOnFirstUseWithTheDefaultRecords) {
    EXPECT_EQ(Globals()->streamHandlers, nullptr);
    MemoryRef table = GetKeyHandlerTable(Globals());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Keys(table), kDefaultKeys);
    EXPECT_EQ(GetHeader(table)->growBy, kKeyHandlerGrowBy);
    // Engine-owned: no document's tag, so disposing a document never takes it along.
    EXPECT_EQ(GetMemoryTag(table), 0u);
    for (const KeyHandler& record : Records(table)) {
        EXPECT_EQ(record.flags, kDefaultReadHandler | kDefaultWriteHandler) << record.key;
        EXPECT_EQ(record.read, &ReadKeyDefault) << record.key;
        EXPECT_EQ(record.write, &WriteKeyDefault) << record.key;
        EXPECT_EQ(record.readProc, &FileReadProc) << record.key;
        EXPECT_EQ(record.writeProc, &FileWriteProc) << record.key;
    }
}

TEST_F(KeyHandlersTest, ReinitialisingEmptiesTheTableFirst) {
    // There is no table yet, so this makes the default one and adds 500 to it. The
    // reinitialisation then has an extra record to drop, and must do so in place, under the same
    // reference.
    SetKeyHandler(Globals(), 500, &OtherRead, nullptr, nullptr, nullptr);
    MemoryRef table = Globals()->streamHandlers;
    InitKeyHandlers(Globals());
    EXPECT_EQ(Globals()->streamHandlers, table);
    EXPECT_EQ(Keys(table), kDefaultKeys);
}

TEST_F(KeyHandlersTest, SetKeyHandlerInsertsInKeyOrder) {
    GetKeyHandlerTable(Globals());
    // Thins the table to 0, 1, 2, 4 and 6, which leaves a gap for 5 to be inserted in the middle.
    for (std::int16_t key : kDefaultKeys) {
        if (key != 0 && key != 1 && key != 2 && key != 4 && key != 6) RemoveKeyHandler(Globals(), key);
    }
    ASSERT_EQ(Keys(Globals()->streamHandlers), (std::vector<std::int16_t>{0, 1, 2, 4, 6}));
    SetKeyHandler(Globals(), 5, &OtherRead, nullptr, nullptr, nullptr);
    SetKeyHandler(Globals(), 1000, nullptr, nullptr, nullptr, nullptr);
    // A negative key is ignored even with both handlers given: -3 is absent from the list expected
    // below.
    SetKeyHandler(Globals(), -3, &OtherRead, &OtherWrite, nullptr, nullptr);
    EXPECT_EQ(Keys(Globals()->streamHandlers), (std::vector<std::int16_t>{0, 1, 2, 4, 5, 6, 1000}));
    // Key 1000 was set with four nulls, so its new record has the default functions and both
    // default flags.
    const KeyHandler added = Get(1000);
    EXPECT_EQ(added.flags, kDefaultReadHandler | kDefaultWriteHandler);
    EXPECT_EQ(added.read, &ReadKeyDefault);
}

TEST_F(KeyHandlersTest, SettingOnlyAWriteHandlerLeavesTheRestOfTheRecord) {
    // A null argument leaves that part of the record alone. Flags start with both default bits;
    // setting a write handler clears only the write bit, and the read handler set further down
    // clears the other, giving 0.
    SetKeyHandler(Globals(), 7, nullptr, &OtherWrite, nullptr, nullptr);
    const KeyHandler record = Get(7);
    EXPECT_EQ(record.write, &OtherWrite);
    EXPECT_EQ(record.flags, kDefaultReadHandler);
    EXPECT_EQ(record.read, &ReadKeyDefault);
    EXPECT_EQ(record.readProc, &FileReadProc);
    EXPECT_EQ(record.writeProc, &FileWriteProc);
    // The null write argument must keep OtherWrite from the first call, not bring the default
    // back.
    SetKeyHandler(Globals(), 7, &OtherRead, nullptr, &OtherProc, &OtherProc);
    const KeyHandler changed = Get(7);
    EXPECT_EQ(changed.flags, 0);
    EXPECT_EQ(changed.read, &OtherRead);
    EXPECT_EQ(changed.write, &OtherWrite);
    EXPECT_EQ(changed.readProc, &OtherProc);
    EXPECT_EQ(changed.writeProc, &OtherProc);
}

TEST_F(KeyHandlersTest, FindKeyHandlerGivesTheRecordOrTheInsertionIndex) {
    MemoryRef table = GetKeyHandlerTable(Globals());
    struct Case {
        std::int16_t key;
        bool found;
        std::int64_t index;
    };
    // For a missing key the index is where it would be inserted: 20 belongs after key 19, which is
    // at 18, so 19; 500 belongs after all 26 records, so 26.
    const Case cases[] = {{0, true, 0},    {3, false, 3},   {4, true, 3},
                          {20, false, 19}, {297, true, 25}, {500, false, 26}};
    for (const Case& c : cases) {
        // No valid index, so a lookup that forgot to set it would show.
        std::int64_t index = -1;
        KeyHandler* record = FindKeyHandler(table, c.key, &index);
        EXPECT_EQ(record != nullptr, c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        if (record) {
            EXPECT_EQ(record->key, c.key);
            EXPECT_EQ(GetLockCount(table), 1) << "found records are locked";
            // A found record comes back locked and the caller must unlock it; otherwise the count
            // would not be 0 below or 1 at the next find. A miss takes no lock.
            UnlockMemory(table);
        }
        EXPECT_EQ(GetLockCount(table), 0) << c.key;
    }
    EXPECT_EQ(FindKeyHandler(table, -1, nullptr), nullptr);
    EXPECT_EQ(FindKeyHandler(nullptr, 0, nullptr), nullptr);
    MemoryRef empty = NewMemory(Memory(), sizeof(KeyHandler), 0, 0, ClearMode::kClear);
    EXPECT_EQ(FindKeyHandler(empty, 0, nullptr), nullptr);
}

TEST_F(KeyHandlersTest, GetAndRemoveAnswer768ForAMissingKey) {
    GetKeyHandlerTable(Globals());
    KeyHandler handler;
    handler.key = 3;
    EXPECT_EQ(GetKeyHandler(Globals(), &handler), kStreamKeyUnhandled);
    EXPECT_EQ(RemoveKeyHandler(Globals(), 3), kStreamKeyUnhandled);
    EXPECT_EQ(RemoveKeyHandler(Globals(), 0), kNoFailure);
    EXPECT_EQ(RemoveKeyHandler(Globals(), 0), kStreamKeyUnhandled);
}

TEST_F(KeyHandlersTest, RemovingWithoutATableAnswers768) {
    // Unlike setting or copying, removing does not build the default table just to look in it.
    EXPECT_EQ(RemoveKeyHandler(Globals(), 0), kStreamKeyUnhandled);
    EXPECT_EQ(Globals()->streamHandlers, nullptr);
}

TEST_F(KeyHandlersTest, RemovingTheLastRecordDisposesTheTableAndSetMakesItAgain) {
    GetKeyHandlerTable(Globals());
    for (std::int16_t key : kDefaultKeys) ASSERT_EQ(RemoveKeyHandler(Globals(), key), kNoFailure) << key;
    EXPECT_EQ(Globals()->streamHandlers, nullptr);
    // With the table gone, this builds all the defaults again before adding 3, so the earlier
    // removals are forgotten. Key 3 lands at index 3, between 2 and 4.
    SetKeyHandler(Globals(), 3, &OtherRead, nullptr, nullptr, nullptr);
    std::vector<std::int16_t> expected = kDefaultKeys;
    expected.insert(expected.begin() + 3, 3);
    EXPECT_EQ(Keys(Globals()->streamHandlers), expected);
}

TEST_F(KeyHandlersTest, CopyKeyHandlersKeepsListOrderAndLeavesOutMissingKeys) {
    SetKeyHandler(Globals(), 22, &OtherRead, nullptr, nullptr, nullptr);
    // Out of key order on purpose, and 3 has no record: four keys asked for, three records copied.
    const std::int16_t keys[] = {22, 3, 0, 297};
    MemoryRef copy = CopyKeyHandlers(Globals(), keys, 4);
    EXPECT_EQ(Keys(copy), (std::vector<std::int16_t>{22, 0, 297}));
    EXPECT_EQ(GetHeader(copy)->growBy, kKeyHandlerCopyGrowBy);
    EXPECT_EQ(Records(copy)[0].read, &OtherRead);
}

TEST_F(KeyHandlersTest, ACopyOfTheWholeTableIsUndisturbedByLaterChanges) {
    // The copy makes the engine's table first when there is none.
    MemoryRef copy = CopyKeyHandlers(Globals(), nullptr, 0);
    EXPECT_EQ(Keys(copy), kDefaultKeys);
    // Both changes hit the engine's table only. Index 3 of the copy is key 4, the record changed
    // next, and it must still have its default reader.
    RemoveKeyHandler(Globals(), 5);
    SetKeyHandler(Globals(), 4, &OtherRead, nullptr, nullptr, nullptr);
    EXPECT_EQ(Keys(copy), kDefaultKeys);
    EXPECT_EQ(Records(copy)[3].read, &ReadKeyDefault);
}

// ---- The status key ----

TEST_F(KeyHandlersTest, TheDefaultStatusKeyForgivesOnlyItsSidesStatuses) {
    struct Case {
        Status offered;
        StreamSide side;
        Status result;
    };
    // An unhandled key is forgiven on a read but not on a write, an application key the other way
    // round. The failures of the stream or disk listed here pass through unchanged.
    const Case cases[] = {
        {kStreamKeyUnhandled, StreamSide::kRead, kNoFailure},
        {kStreamGlobalsChanged, StreamSide::kRead, kNoFailure},
        {kStreamApplicationKey, StreamSide::kRead, kStreamApplicationKey},
        {kNotEngineStream, StreamSide::kRead, kNotEngineStream},
        {kEndOfFile, StreamSide::kRead, kEndOfFile},
        {kStreamApplicationKey, StreamSide::kWrite, kNoFailure},
        {kStreamKeyUnhandled, StreamSide::kWrite, kStreamKeyUnhandled},
        {kFileDiskFull, StreamSide::kWrite, kFileDiskFull},
    };
    MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    for (const Case& c : cases) {
        EXPECT_EQ(ReportStreamStatus(Doc(), nullptr, c.offered, c.side, buffer), c.result) << c.offered;
        // The outcome is also left in the memory status, so a forgiven status has to clear what
        // the case before it stored.
        EXPECT_EQ(Memory()->status, c.result) << c.offered;
    }
}

TEST_F(KeyHandlersTest, ATableWithoutAStatusKeyIgnoresEveryStatus) {
    // Without a record for kKeyStatus nothing judges the status, so even kNotEngineStream, which
    // the default handler passes on, becomes kNoFailure.
    const std::int16_t keys[] = {0, 1};
    MemoryRef copy = CopyKeyHandlers(Globals(), keys, 2);
    EXPECT_EQ(ReportStreamStatus(Doc(), copy, kStreamKeyUnhandled, StreamSide::kRead, nullptr), kNoFailure);
    EXPECT_EQ(ReportStreamStatus(Doc(), copy, kNotEngineStream, StreamSide::kRead, nullptr), kNoFailure);
}

int gStatusCalls = 0;
std::int16_t SlowStatusReader(Document*, std::int16_t key, MemoryRef, std::int64_t* parameter, void* extra,
                              std::int64_t* length) {
    EXPECT_EQ(key, kKeyStatus);
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(*length, 0);
    *parameter += 1;
    // Zero asks to be called again and nonzero means done, so this finishes on its third call.
    return static_cast<std::int16_t>(++gStatusCalls == 3 ? 1 : 0);
}

TEST_F(KeyHandlersTest, AnApplicationStatusHandlerIsCalledUntilItIsDone) {
    SetKeyHandler(Globals(), kKeyStatus, &SlowStatusReader, nullptr, nullptr, nullptr);
    gStatusCalls = 0;
    // The status travels in the parameter: 100 goes in, three calls add 1 each, and 103 is both
    // returned and stored.
    EXPECT_EQ(ReportStreamStatus(Doc(), nullptr, 100, StreamSide::kRead, nullptr), 103);
    EXPECT_EQ(gStatusCalls, 3);
    EXPECT_EQ(Memory()->status, 103);
}

// ---- Null handlers ----

TEST_F(KeyHandlersTest, NullHandlersFinishAtOnceWithNothing) {
    MemoryRef data = NewBytes({1, 2, 3});
    std::int64_t parameter = 5;
    std::int64_t length = 9;
    EXPECT_EQ(NullReadHandler(Doc(), 30, data, &parameter, nullptr, &length), 1);
    EXPECT_EQ(GetRecordCount(data), 0);
    EXPECT_EQ(length, 0);
    // The read handler has just zeroed it; without a new value the check on the write handler
    // would prove nothing.
    length = 9;
    EXPECT_EQ(NullWriteHandler(Doc(), 30, data, &parameter, nullptr, &length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(parameter, 5);
}

TEST_F(KeyHandlersTest, DefaultHandlersOfDocumentKeysConsumeAndWriteNothing) {
    MemoryRef data = NewBytes({0x01, '1', 0x03});
    MemoryRef output = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    std::int64_t parameter = 0;
    std::int64_t length = 0;
    EXPECT_EQ(ReadKeyDefault(Doc(), 500, data, &parameter, nullptr, &length), 1);
    // Key 4 is given no data at all, and the handler must still answer 1, for done.
    EXPECT_EQ(ReadKeyDefault(Doc(), 4, nullptr, &parameter, nullptr, &length), 1);
    EXPECT_EQ(WriteKeyDefault(Doc(), 21, output, &parameter, nullptr, &length), 1);
    EXPECT_EQ(GetRecordCount(output), 0);
}

}  // namespace
}  // namespace TextEngine::Testing
