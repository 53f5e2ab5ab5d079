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
