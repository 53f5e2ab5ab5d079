// The locked-page record: the runs and the end run after them; the labels the runs keep.

#include "script/Pages/KVLockedPageMgr.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

using kvtest::Bytes;
using kvtest::HexBytes;

// In each run the offset comes first and the label last. The second run starts at 120, a value the
// read-back below can tell from a default.
KVLockedPageMgr::Runs TwoRuns() {
    return {KVPageRun(0, 0, 0, "1"), KVPageRun(120, 1, 0, "2")};
}

}  // namespace

TEST(KVLockedPageMgrTest, NoRunsWriteAnEmptyListWithoutEndRun) {
    KVLockedPageMgr manager;
    // The first four bytes give the length of what follows, 4, and the next four the run count, 0.
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(manager)), "00 00 00 04 00 00 00 00");
}

TEST(KVLockedPageMgrTest, TwoRunsAreWrittenWithAnEndRunAndReadBackWithoutIt) {
    KVLockedPageMgr manager;
    manager.SetPageRuns(TwoRuns());
    const Bytes bytes = kvtest::FieldsOf(manager);
    // The list record: three runs, the last {-555, -1, -1, ""}.
    const Bytes endRun = HexBytes("00 00 00 10  ff ff fd d5  ff ff ff ff  ff ff ff ff  00 00 00 00");
    // The subtraction below steps back 20 bytes from the end, so the record must be longer than
    // that.
    ASSERT_GT(bytes.size(), endRun.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(endRun.size()), bytes.end()), endRun);
    // The count sits after the four length bytes and includes the end run: 2 + 1 = 3.
    EXPECT_EQ(kvtest::ToHex(Bytes(bytes.begin() + 4, bytes.begin() + 8)), "00 00 00 03");

    KVLockedPageMgr read;
    kvtest::ReadFields(bytes, read);
    ASSERT_EQ(read.GetRunCount(), 2);
    EXPECT_EQ(read.GetPageRuns()[1].GetOffset(), 120);
    EXPECT_EQ(read.GetPageRuns()[1].GetLabel(), "2");
}

TEST(KVLockedPageMgrTest, AListWithoutEndRunReadsUnchanged) {
    // One run {40, 2, 1, "2A"}, no end run.
    const Bytes bytes = HexBytes(
        "00 00 00 1a  00 00 00 01  00 00 00 12  00 00 00 28  00 00 00 02  00 00 00 01  00 00 00 02 32 41");
    // The lengths nest: the run takes 12 bytes of numbers, 4 of text length and 2 of text, 18 or
    // 0x12; with its own length and the count that makes 26 or 0x1a.
    KVLockedPageMgr read;
    kvtest::ReadFields(bytes, read);
    ASSERT_EQ(read.GetRunCount(), 1);
    EXPECT_EQ(read.GetPageRuns()[0].GetLevel(), 1);
    EXPECT_EQ(read.GetPageRuns()[0].GetIndex(), 2);
    EXPECT_EQ(read.GetPageRuns()[0].GetLabel(), "2A");
}

TEST(KVLockedPageMgrTest, AHugeRunCountFailsAsCorruptedAndKeepsTheRuns) {
    KVLockedPageMgr read;
    read.SetPageRuns(TwoRuns());
    // The count claims 2147483647 runs where only four bytes follow. The read has to fail before
    // it replaces any run already held.
    EXPECT_THROW(kvtest::ReadFields(HexBytes("00 00 00 08  7f ff ff ff  00 00 00 00"), read), KVException);
    EXPECT_EQ(read.GetRunCount(), 2);
}

TEST(KVLockedPageMgrTest, WithoutATextNoPageHasALabel) {
    KVLockedPageMgr manager;
    manager.SetPageRuns(TwoRuns());
    // The manager stands alone here, so even a position inside a recorded run gives an empty
    // label.
    EXPECT_EQ("", manager.GetPageLabel(KVPositionSpec(0), 1));
}
