// The revision sets' record and lookups.

#include "script/Revisions/KVRevisionMgr.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"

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
    block.SetPosition(0);
    KVIStream in(block);
    read.Read(in);
    EXPECT_TRUE(read.GetRevisionMode());
    ASSERT_NE(read.GetActiveRevision(), nullptr);
    EXPECT_EQ(read.GetActiveRevision()->GetName(), "Pink");
    EXPECT_EQ(read.GetActiveRevision()->GetColor(), KVColor::Pink);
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
    ASSERT_FALSE(set.GetMarkMetrics().IsStale());
    set.SetMark("#");
    EXPECT_EQ(set.GetMark(), "#");
    EXPECT_TRUE(set.GetMarkMetrics().IsStale());
}
