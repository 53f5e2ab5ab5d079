// The alternates record: entries by id, the early end and damaged counts.

#include "FolioText/Text/KVAltManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

class KVAltManagerTest : public FolioTesting::FTTextFixture {
protected:
    static std::shared_ptr<KVFolioText> TextOf(const char* content) {
        auto text = std::make_shared<KVFolioText>();
        text->SetText(KVString(content), KVRangeSpec(0, 0));
        return text;
    }
    static std::string ContentOf(KVFolioText* text) {
        return text ? text->GetText(KVRangeSpec(0, text->GetTextLength()), false, false).ToStdString()
                    : "(none)";
    }
};

}  // namespace

TEST_F(KVAltManagerTest, EntriesRoundTripInIdOrder) {
    KVAltManager manager;
    manager.SetAlt(8, TextOf("She runs."));
    manager.SetAlt(3, TextOf("She waits."));
    KVMemObject block;
    {
        KVOStream out(block);
        manager.Write(out);
    }
    KVAltManager read;
    block.SetPosition(0);
    KVIStream in(block);
    read.Read(in);
    ASSERT_EQ(read.GetAlternates().size(), 2u);
    EXPECT_EQ(read.GetAlternates().begin()->first, 3);
    EXPECT_EQ(ContentOf(read.FindAlt(3)), "She waits.");
    EXPECT_EQ(ContentOf(read.FindAlt(8)), "She runs.");
    EXPECT_EQ(read.FindAlt(5), nullptr);
}

TEST_F(KVAltManagerTest, AnIdOfMinusOneEndsTheListEarly) {
    KVAltManager read;
    kvtest::ReadFields(kvtest::HexBytes("00 00 00 02  ff ff ff ff  00 00 00 00"), read);
    EXPECT_TRUE(read.GetAlternates().empty());
}

TEST_F(KVAltManagerTest, AHugeCountFailsAsCorruptedAndKeepsTheEntries) {
    KVAltManager read;
    read.SetAlt(1, TextOf("Kept."));
    EXPECT_THROW(kvtest::ReadFields(kvtest::HexBytes("7f ff ff ff  00 00 00 01"), read), KVException);
    EXPECT_EQ(ContentOf(read.FindAlt(1)), "Kept.");
}

TEST_F(KVAltManagerTest, ANullTextRemovesTheEntry) {
    KVAltManager manager;
    manager.SetAlt(2, TextOf("x"));
    manager.SetAlt(2, nullptr);
    EXPECT_EQ(manager.FindAlt(2), nullptr);
}

TEST_F(KVAltManagerTest, AnEntryCutAfterItsIdFailsAsCorrupted) {
    KVAltManager read;
    EXPECT_THROW(kvtest::ReadFields(kvtest::HexBytes("00 00 00 01  00 00 00 05"), read), KVException);
    EXPECT_TRUE(read.GetAlternates().empty());
}
