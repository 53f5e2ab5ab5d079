// The revision sets' record and lookups.

#include "script/Revisions/KVRevisionMgr.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"

// Checks that a revision manager survives being written to a memory block and read back, that a
// damaged record is refused whole and that an older one still reads. The other tests pin down how
// lookups answer for ids and indexes without a set, and how a set guards its page colour and its
// measured mark. A round trip follows a fixed order: fill one manager, write it, rewind the block,
// then read into a second manager, so that a value can only have come through the record.
TEST(KVRevisionMgrTest, ModeActiveSetAndSetsRoundTrip) {
    KVRevisionMgr manager;
    manager.SetRevisionMode(true);
    manager.SetRevisions(
        {KVRevisionObject("Blue", KVColor::Blue, 11), KVRevisionObject("Pink", KVColor::Pink, 12)});
    manager.SetActiveIndex(1);
    KVMemObject block;
    {
        KVOStream out(block);
        manager.Write(out);
    }
    KVRevisionMgr read;
    // Reading starts at the block's current position, which the writing has moved on, so it has to
    // go back to the start.
    block.SetPosition(0);
    KVIStream in(block);
    read.Read(in);
    EXPECT_TRUE(read.GetRevisionMode());
    // The next lines dereference this pointer, so a missing active set must stop the test here.
    ASSERT_NE(read.GetActiveRevision(), nullptr);
    EXPECT_EQ(read.GetActiveRevision()->GetName(), "Pink");
    EXPECT_EQ(read.GetActiveRevision()->GetColor(), KVColor::Pink);
    // The two lookups are opposites: id 11 gives index 0, and index 1 gives id 12. Both answer -1
    // for a miss, here index 2 of two sets and the unknown id 99.
    EXPECT_EQ(read.FindRevisionIndex(11), 0);
    EXPECT_EQ(read.GetRevisionID(1), 12);
    EXPECT_EQ(read.GetRevisionID(2), -1);
    EXPECT_EQ(read.FindRevisionIndex(99), -1);
}

TEST(KVRevisionMgrTest, AHugeSetCountFailsAsCorruptedAndKeepsTheManager) {
    KVRevisionMgr read;
    read.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11)});
    const kvtest::Bytes bytes = kvtest::HexBytes("00 00 00 01  00 01  00 00 00 05  00 00 00 04  7f ff ff ff");
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream in(block);
    EXPECT_THROW(read.Read(in), KVException);
    // A failed read must not leave the manager half changed: mode, active index and the single set
    // are what they were before the call.
    EXPECT_FALSE(read.GetRevisionMode());
    EXPECT_EQ(read.GetActiveIndex(), 0);
    EXPECT_EQ(read.GetRevisions().size(), 1u);
}

TEST(KVRevisionMgrTest, TheActiveIndexIsBroughtIntoRangeWhenAskedForIt) {
    KVRevisionMgr manager;
    EXPECT_EQ(manager.GetActiveIndex(), 0);
    ASSERT_EQ(manager.GetRevisions().size(), 1u);
    EXPECT_EQ(manager.GetRevisions()[0].GetName(), "Red");
    EXPECT_EQ(manager.GetRevisions()[0].GetID(), 1);
    EXPECT_EQ(manager.GetRevisions()[0].GetColor(), KVColor::Red);

    manager.SetRevisions({KVRevisionObject("A", KVColor::Blue, 3), KVRevisionObject("B", KVColor::Blue, 4),
                          KVRevisionObject("C", KVColor::Blue, 5)});
    manager.SetActiveIndex(5);
    // The const overload answers the index as it was stored, 5, while the non-const one checks it
    // against the three sets. It falls back to 0, the first set, and not to the nearest valid
    // index, 2.
    const KVRevisionMgr& stored = manager;
    EXPECT_EQ(stored.GetActiveIndex(), 5);
    EXPECT_EQ(manager.GetActiveIndex(), 0);
    EXPECT_EQ(manager.GetRevisions().size(), 3u);
    manager.SetActiveIndex(2);
    EXPECT_EQ(manager.GetActiveIndex(), 2);
}

TEST(KVRevisionMgrTest, TheDisplaySettingsStartAtTheirDefaults) {
    const KVRevisionMgr manager;
    EXPECT_EQ(manager.GetMarkLocation(), 558);
    EXPECT_FALSE(manager.GetShowAllSets());
    EXPECT_FALSE(manager.GetShowAllMarks());
    EXPECT_EQ(manager.GetRevisionsShown(), KVRevisionMgr::kShowActive);
    EXPECT_FALSE(manager.GetShowPageColor());
}

TEST(KVRevisionObjectTest, OnlyAStandardPageColorIsTaken) {
    KVRevisionObject set;
    EXPECT_EQ(set.GetPageColor(), KVColor::White);
    EXPECT_EQ(set.GetMark(), "*");
    EXPECT_EQ(set.GetStyle(), 0);
    EXPECT_FALSE(set.GetFullRevision());
    const KVColor salmon(63736, 44718, 36494);
    set.SetPageColor(salmon);
    EXPECT_EQ(set.GetPageColor(), salmon);
    // A colour outside the standard ten is ignored without an error: the salmon set before stays,
    // and the page does not go back to white.
    set.SetPageColor(KVColor::Red);
    EXPECT_EQ(set.GetPageColor(), salmon);
    EXPECT_FALSE(KVRevisionObject::IsStandardPageColor(KVColor::Blue));
    EXPECT_TRUE(KVRevisionObject::IsStandardPageColor(KVColor::White));
    EXPECT_EQ(KVRevisionObject::GetStandardPageColors().size(), 10u);
}

TEST(KVRevisionObjectTest, ANewMarkIsMeasuredAgain) {
    KVRevisionObject set;
    set.GetMarkMetrics().SetWidth(4);
    set.GetMarkMetrics().SetText("*", {4, 9});
    // Without this check the last expectation would prove nothing, as the metrics might have been
    // stale before the mark changed.
    ASSERT_FALSE(set.GetMarkMetrics().IsStale());
    set.SetMark("#");
    EXPECT_EQ(set.GetMark(), "#");
    EXPECT_TRUE(set.GetMarkMetrics().IsStale());
}

namespace {

// Passes one manager's record through memory into another. The inner scope ends the output stream
// before the block is rewound and read.
void RoundTrip(KVRevisionMgr& from, KVRevisionMgr& to) {
    KVMemObject block;
    {
        KVOStream out(block);
        from.Write(out);
    }
    block.SetPosition(0);
    KVIStream in(block);
    to.Read(in);
}

}  // namespace

// Copies and undo snapshots go through this record: it used to drop the page colour, the style,
// the mark and the full-revision flag of every set, and every display setting.
TEST(KVRevisionMgrTest, TheRecordKeepsEveryFieldOfTheSetsAndTheDisplay) {
    KVRevisionMgr manager;
    // Each field set here differs from a new set's default, while Blue keeps its defaults. A field
    // that is dropped, or read into the wrong set, therefore shows up.
    KVRevisionObject pink("Pink", KVColor::Pink, 12);
    pink.SetPageColor(KVColor(65021, 52428, 54484));
    pink.SetStyle(0x805);
    pink.SetMark("#");
    pink.SetFullRevision(true);
    // The list takes a copy of pink, so its fields have to be set before this call.
    manager.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11), pink});
    manager.SetShowPageColor(true);
    manager.SetShowAllSets(true);
    manager.SetShowAllMarks(true);
    manager.SetRevisionsShown(KVRevisionMgr::kShowLast);
    manager.SetMarkLocation(504);
    KVRevisionMgr read;
    RoundTrip(manager, read);
    ASSERT_EQ(read.GetRevisions().size(), 2u);
    const KVRevisionObject& back = read.GetRevisions()[1];
    EXPECT_EQ(back.GetPageColor(), KVColor(65021, 52428, 54484));
    EXPECT_EQ(back.GetStyle(), 0x805);
    EXPECT_EQ(back.GetMark(), "#");
    EXPECT_TRUE(back.GetFullRevision());
    EXPECT_FALSE(read.GetRevisions()[0].GetFullRevision());
    EXPECT_EQ(read.GetRevisions()[0].GetMark(), "*");
    EXPECT_TRUE(read.GetShowPageColor());
    EXPECT_TRUE(read.GetShowAllSets());
    EXPECT_TRUE(read.GetShowAllMarks());
    EXPECT_EQ(read.GetRevisionsShown(), KVRevisionMgr::kShowLast);
    EXPECT_EQ(read.GetMarkLocation(), 504);
}

// A first-version record (mode, active index, sets of name, colour and id) still reads; what it
// does not hold stays as it was.
TEST(KVRevisionMgrTest, AFirstVersionRecordLeavesTheDisplaySettings) {
    const kvtest::Bytes bytes = kvtest::HexBytes(
        "00 00 00 01  00 01  00 00 00 00  00 00 00 23  00 00 00 01  00 00 00 1b"
        "  00 00 00 01  00 00 00 03 52 65 64  00 00 ff ff 00 00 00 00 00 00 00 00  00 00 00 07");
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream in(block);
    KVRevisionMgr read;
    // Differs from the default of 558, so the last check can tell a setting left alone from one
    // reset by the read.
    read.SetMarkLocation(500);
    read.Read(in);
    ASSERT_EQ(read.GetRevisions().size(), 1u);
    EXPECT_EQ(read.GetRevisions()[0].GetName(), "Red");
    // A new manager's own set is also called Red but has id 1, so it is the 7 that shows the set
    // came from the record.
    EXPECT_EQ(read.GetRevisions()[0].GetID(), 7);
    EXPECT_EQ(read.GetRevisions()[0].GetMark(), "*");
    EXPECT_EQ(read.GetMarkLocation(), 500);
}

TEST(KVRevisionMgrTest, TheLaterIdIsTheOneWhoseSetComesLater) {
    KVRevisionMgr manager;
    manager.SetRevisions({KVRevisionObject("A", KVColor::Blue, 3), KVRevisionObject("B", KVColor::Blue, 5),
                          KVRevisionObject("C", KVColor::Blue, 7)});
    struct Case {
        std::int32_t first, second, later;
    };
    // Position in the list decides: 7 stands at index 2 and 3 at index 0, so 7 is later in
    // whichever order they are given. An id without a set, such as -1 or 9, loses to one that has
    // a set, and two such ids give -1.
    for (const Case& c : {Case{7, 3, 7}, Case{3, 7, 7}, Case{5, 3, 5}, Case{-1, 3, 3}, Case{3, -1, 3},
                          Case{9, 5, 5}, Case{-1, -1, -1}, Case{9, 8, -1}, Case{5, 5, 5}})
        EXPECT_EQ(manager.GetLaterRevisionID(c.first, c.second), c.later) << c.first << " " << c.second;
}
