// The alternates record: entries by id, the early end and damaged counts.

#include "FolioText/Text/KVAltManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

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

// Alternates are held as whole texts, so the tests build small texts going in and compare plain
// strings coming out.
class KVAltManagerTest : public FolioTesting::FTTextFixture {
protected:
    // The content goes into the empty range at 0 of a new text. The shared pointer lets a test
    // keep the text, or store it under several ids.
    static std::shared_ptr<KVFolioText> TextOf(const char* content) {
        auto text = std::make_shared<KVFolioText>();
        text->SetText(KVString(content), KVRangeSpec(0, 0));
        return text;
    }
    // A null text answers "(none)", so an entry that is missing shows up as a failed comparison
    // instead of a null dereference.
    static std::string ContentOf(KVFolioText* text) {
        return text ? text->GetText(KVRangeSpec(0, text->GetTextLength()), false, false).ToStdString()
                    : "(none)";
    }
};

}  // namespace

// The higher id is stored first, so finding 3 at the front after reading shows that order follows
// the id and not the insertion.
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
    // Reading has to start at the block's beginning, where the count was written.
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
    // The bytes are a count of 2, the id -1 and four zero bytes. Reading stops at -1 without an
    // error although the count promised two entries.
    kvtest::ReadFields(kvtest::HexBytes("00 00 00 02  ff ff ff ff  00 00 00 00"), read);
    EXPECT_TRUE(read.GetAlternates().empty());
}

TEST_F(KVAltManagerTest, AHugeCountFailsAsCorruptedAndKeepsTheEntries) {
    KVAltManager read;
    read.SetAlt(1, TextOf("Kept."));
    // The count 7f ff ff ff is 2147483647, the largest signed 32-bit value. The failure must leave
    // the entry stored before the read in place.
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
    // The count is 1 and the id is 5, but the bytes end where the text's record should begin. Id 5
    // must not stay behind without its text.
    EXPECT_THROW(kvtest::ReadFields(kvtest::HexBytes("00 00 00 01  00 00 00 05"), read), KVException);
    EXPECT_TRUE(read.GetAlternates().empty());
}

TEST_F(KVAltManagerTest, IdsStartAtOneAndWrapToZeroAfterTheHighest) {
    KVAltManager manager;
    EXPECT_EQ(manager.AddAlt(TextOf("a")), 1);
    EXPECT_EQ(manager.AddAlt(TextOf("b")), 2);
    // This moves the last id to one below the highest, so the wrap is reached without storing all
    // the entries between.
    manager.NoteAltId(KVAltManager::kMaxAlternates - 1);
    // NextAltId stores nothing but still moves the last id on, so three calls in a row give the
    // highest id, then 0, then the first free id after it.
    EXPECT_EQ(manager.NextAltId(), KVAltManager::kMaxAlternates);
    EXPECT_EQ(manager.NextAltId(), 0);
    // 1 and 2 are taken.
    EXPECT_EQ(manager.NextAltId(), 3);
}

// The call answers the last id as it then stands: 4 after 9 still gives 9, and the next entry
// added gets 10.
TEST_F(KVAltManagerTest, NoteAltIdOnlyRaisesTheLastId) {
    KVAltManager manager;
    EXPECT_EQ(manager.NoteAltId(9), 9);
    EXPECT_EQ(manager.NoteAltId(4), 9);
    EXPECT_EQ(manager.AddAlt(TextOf("a")), 10);
}

TEST_F(KVAltManagerTest, RemovingAndListingIds) {
    KVAltManager manager;
    manager.SetAlt(7, TextOf("seven"));
    EXPECT_EQ(manager.SetAlt(3, TextOf("three")), 3);
    EXPECT_EQ(manager.GetAltIds(), (std::vector<std::int32_t>{3, 7}));
    manager.RemoveAlt(3);
    // Removing an id that was never stored does nothing, and 7 stays.
    manager.RemoveAlt(5);
    EXPECT_EQ(manager.GetAltIds(), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(ContentOf(manager.GetAlt(7).get()), "seven");
}

TEST_F(KVAltManagerTest, AFullManagerRefusesToAddAndStoresNothingUnderMinusOne) {
    KVAltManager manager;
    const auto shared = TextOf("x");
    // One text is shared by all the entries. Ids run from 1 to the limit and 0 stays unused, yet
    // the manager already counts as full.
    for (std::int32_t id = 1; id <= KVAltManager::kMaxAlternates; ++id) manager.SetAlt(id, shared);
    EXPECT_EQ(manager.NextAltId(), KVAltManager::kNoFreeID);
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        manager.AddAlt(TextOf("one too many"));
        FAIL() << "adding to a full manager was not refused";
    } catch (const KVException& error) {
        EXPECT_EQ(error.GetMessage(), KVAltManager::kTooManyAlternates);
    }
    // The refused text must not have been stored under the end marker either.
    EXPECT_EQ(manager.FindAlt(KVAltManager::kEndOfList), nullptr);
    EXPECT_EQ(manager.GetAlternates().size(), static_cast<std::size_t>(KVAltManager::kMaxAlternates));
    // Once one goes, its id is handed out again.
    manager.RemoveAlt(200);
    // The search for an id must find the single gap left between 1 and the limit.
    EXPECT_EQ(manager.AddAlt(TextOf("again")), 200);
}

TEST_F(KVAltManagerTest, StoringUnderMinusOneIsRefused) {
    KVAltManager manager;
    // In the record -1 ends the list, so an entry stored under it would cut off the reading there.
    EXPECT_THROW(manager.SetAlt(KVAltManager::kEndOfList, TextOf("x")), KVException);
    EXPECT_TRUE(manager.GetAlternates().empty());
}

TEST_F(KVAltManagerTest, AnEmptyManagerWritesTheCountZeroAndReadsBackEmpty) {
    KVAltManager manager;
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(manager)), kvtest::ToHex(kvtest::HexBytes("00 00 00 00")));
    KVAltManager read;
    // Reading replaces what the manager held: entry 4 must be gone after an empty record is read.
    read.SetAlt(4, TextOf("gone"));
    kvtest::ReadFields(kvtest::FieldsOf(manager), read);
    EXPECT_TRUE(read.GetAlternates().empty());
}

TEST_F(KVAltManagerTest, TheRecordHoldsTheCountThenEachIdAndItsText) {
    KVAltManager manager;
    const auto three = TextOf("Three.");
    const auto seven = TextOf("Seven.");
    manager.SetAlt(7, seven);
    manager.SetAlt(3, three);
    // Numbers are four bytes, highest byte first. Id 3 comes first though 7 was stored before it,
    // and each text's own record follows its id directly.
    kvtest::Bytes expected = kvtest::HexBytes("00 00 00 02  00 00 00 03");
    const kvtest::Bytes threeRecord = kvtest::RecordOf(*three);
    expected.insert(expected.end(), threeRecord.begin(), threeRecord.end());
    const kvtest::Bytes sevenID = kvtest::HexBytes("00 00 00 07");
    expected.insert(expected.end(), sevenID.begin(), sevenID.end());
    const kvtest::Bytes sevenRecord = kvtest::RecordOf(*seven);
    expected.insert(expected.end(), sevenRecord.begin(), sevenRecord.end());
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(manager)), kvtest::ToHex(expected));
}

TEST_F(KVAltManagerTest, ACountOfZeroOrLessReadsAsEmpty) {
    // As signed numbers these are 0, -2 and the lowest 32-bit value. A negative count means no
    // entries and is not an error, unlike a huge positive one.
    for (const char* count : {"00 00 00 00", "ff ff ff fe", "80 00 00 00"}) {
        KVAltManager read;
        kvtest::ReadFields(kvtest::HexBytes(count), read);
        EXPECT_TRUE(read.GetAlternates().empty()) << count;
    }
}

TEST_F(KVAltManagerTest, ACountBeyondTheEntriesFailsAsCorruptedAndKeepsTheEntries) {
    KVAltManager written;
    written.SetAlt(5, TextOf("Only one."));
    kvtest::Bytes bytes = kvtest::FieldsOf(written);
    // Byte 3 is the lowest byte of the count, so 1 becomes 2.
    bytes[3] = 2;  // claims a second entry the record does not hold
    KVAltManager read;
    read.SetAlt(1, TextOf("Kept."));
    EXPECT_THROW(kvtest::ReadFields(bytes, read), KVException);
    // The first entry, id 5, is complete and can be read before the failure, yet it must not show
    // up: a read takes effect as a whole or not at all.
    EXPECT_EQ(read.GetAltIds(), (std::vector<std::int32_t>{1}));
}

TEST_F(KVAltManagerTest, AnEntryWhoseTextIsCutShortFailsAsCorrupted) {
    KVAltManager written;
    written.SetAlt(5, TextOf("Cut short."));
    kvtest::Bytes bytes = kvtest::FieldsOf(written);
    // The text's record comes last, so the six bytes are lost from it while the count and the id
    // stay whole.
    bytes.resize(bytes.size() - 6);
    KVAltManager read;
    EXPECT_THROW(kvtest::ReadFields(bytes, read), KVException);
    EXPECT_TRUE(read.GetAlternates().empty());
}
