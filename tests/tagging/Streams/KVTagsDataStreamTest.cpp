// Tags on the clipboard: the "pTaD" record, and pasting into the same or another script.
#include "tagging/Streams/KVTagsDataStream.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// Takes tags from a range into a record, through a memory block and back, and then onto pasted
// text. Copy fills and writes the record, Read restores it without a tag manager, and Paste puts
// the copied numbers on new text and lets PostRead replace them with numbers of the receiving
// script. Registration belongs to that last step, so reading alone leaves a script's categories
// and tags as they were.
class KVTagsDataStreamTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        mText->SetText(KVString("aaaabbbbcccc"), KVRangeSpec(0, 0));
        mChair = AddPropTag("CHAIR");
        mTable = AddPropTag("TABLE");
        // CHAIR links to TABLE, so copying text tagged only with CHAIR must bring TABLE along.
        Manager().AddLink(mChair, mTable);
        Manager().AddTag(mChair, {0, 4}, false);
        // The overlap gives three numbers: 1 for CHAIR alone at 0 to 2, 2 for both at 2 to 4 and 3
        // for TABLE alone at 4 to 6. The rest stays untagged.
        Manager().AddTag(mTable, {2, 6}, false);
    }
    // The copied range's record as the clipboard holds it.
    KVMemObject Copy(const KVGenericRange<int>& range) {
        KVTagsDataStream stream(&Manager());
        KVMemObject block;
        // Fill reports false when the range has no tags, and the block then stays at length zero.
        if (!stream.Fill(range)) return block;
        KVOStream out(block);
        out.WriteObject(stream);
        return block;
    }
    static KVTagsDataStream Read(KVMemObject& block) {
        // No manager is needed here: the receiving script comes in later, through the text given
        // to PostRead.
        KVTagsDataStream stream(nullptr);
        block.SetPosition(0);
        KVIStream in(block);
        in.ReadObject(stream);
        return stream;
    }
    // Pastes "aaaabbbb" with the copied numbers at the end of the script's text, as a styled paste
    // carries them, then runs the record's PostRead.
    void Paste(KVScript& script, KVTagsDataStream& stream, const std::vector<std::uint16_t>& numbers) {
        KVSPText& text = *script.GetText();
        // Taken before the text grows, because all the ranges below are counted from it.
        const int start = text.GetTextLength();
        text.SetText(KVString(std::string(numbers.size(), 'p')), KVRangeSpec(start, start));
        // One character per number, each a run of its own. The numbers are still those of the
        // copied text and may mean something else, or nothing, in this script.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            text.ApplyFontDesc(KVFontDesc::MakeTagNumber(numbers[i]),
                               KVRangeSpec(start + static_cast<int>(i), start + static_cast<int>(i) + 1),
                               KVFolioText::UndoRecording::kNone);
        // The range covers only the new characters, so the numbers on the text before them are
        // left alone.
        stream.PostRead({start, start + static_cast<int>(numbers.size())}, &text);
    }

    KVUUID mChair;
    KVUUID mTable;
};

}  // namespace

TEST_F(KVTagsDataStreamTest, RecordBeginsWithItsFourCharacters) {
    KVMemObject block = Copy({0, 8});
    ASSERT_GT(block.GetLength(), 8);
    // The first four bytes hold the length, so the stream id follows at offset 4.
    EXPECT_EQ("pTaD", std::string(reinterpret_cast<const char*>(block.GetData()) + 4, 4));
    EXPECT_EQ(0x70546144, KVTagsDataStream::kStreamID);
}

TEST_F(KVTagsDataStreamTest, CopyingUntaggedTextWritesNoRecord) {
    EXPECT_EQ(0, Copy({8, 12}).GetLength());
}

TEST_F(KVTagsDataStreamTest, EntriesCarryEachNumbersTagsAndLinkedTagsUnderZero) {
    KVMemObject block = Copy({0, 2});
    const KVTagsDataStream read = Read(block);
    // Number 1 stands for CHAIR alone. TABLE is not on the copied text and has no number there, so
    // it travels under 0, just to be known to the receiver.
    EXPECT_EQ((std::vector<KVTagsDataStream::Entry>{{1, mChair}, {0, mTable}}), read.GetEntries());
}

TEST_F(KVTagsDataStreamTest, PastingIntoTheSameScriptRegistersNothingNewAndRenumbers) {
    KVMemObject block = Copy({0, 8});
    KVTagsDataStream read = Read(block);
    const std::size_t categories = Manager().GetCategories().size();
    const std::size_t tags = Manager().GetDefinitions().size();
    const std::string before = NumbersOf(*mText);
    // The numbers 1 to 3 are in use, so the pasted runs become 4, 5 and 6 with the same ids as
    // before, while 0 remains untagged.
    Paste(*mScript, read, {1, 2, 3, 0});
    EXPECT_EQ(categories, Manager().GetCategories().size());
    EXPECT_EQ(tags, Manager().GetDefinitions().size());
    EXPECT_EQ(before, NumbersOf(*mText).substr(0, 12));
    const std::string pasted = NumbersOf(*mText).substr(12);
    EXPECT_EQ("456.", pasted) << "each pasted run gets a number of its own";
    EXPECT_EQ(IdsOf(1), IdsOf(4));
    EXPECT_EQ(IdsOf(2), IdsOf(5));
    EXPECT_EQ(IdsOf(3), IdsOf(6));
}

TEST_F(KVTagsDataStreamTest, PastingIntoAnotherScriptRenamesAClashingCategory) {
    KVMemObject block = Copy({0, 4});
    std::unique_ptr<KVScript> other = MakeTaggedScript();
    KVTagManager& receiving = *other->GetTagManager();
    // The same name under another id: categories are matched by id, so this one is not taken for
    // the copied Props.
    const KVUUID ownProps = receiving.AddCategoryWithNewId("Props", KVFontDesc());
    KVTagsDataStream read = Read(block);
    EXPECT_EQ(1u, receiving.GetCategories().size()) << "reading alone registers nothing";
    Paste(*other, read, {2});
    const KVTagCategory* pasted = receiving.FindCategory(mProps);
    ASSERT_NE(nullptr, pasted);
    // Only the name gives way. The pasted category keeps its id, so the category id in CHAIR still
    // leads to it.
    EXPECT_EQ("Props_1", pasted->GetName());
    EXPECT_EQ("Props", receiving.FindCategory(ownProps)->GetName());
    ASSERT_NE(nullptr, receiving.FindDefinition(mChair));
    EXPECT_EQ(mProps, receiving.FindDefinition(mChair)->GetCategoryId());
    // The digit is turned back into a number, which works for numbers below 10. Number 2 stood for
    // both tags, so both must be found under the new one.
    EXPECT_EQ((std::vector<KVUUID>{mChair, mTable}),
              receiving.GetDefinitionIds(NumbersOf(*other->GetText())[0] - '0'));
}

// Reading the record once registered its categories and tags at once, also for a paste that was
// then refused.
TEST_F(KVTagsDataStreamTest, ARefusedPasteRegistersNothing) {
    KVMemObject block = Copy({0, 4});
    std::unique_ptr<KVScript> other = MakeTaggedScript();
    // Stops after the reading: PostRead is never called, as when the paste does not take place.
    KVTagsDataStream read = Read(block);
    EXPECT_TRUE(other->GetTagManager()->GetCategories().empty());
    EXPECT_TRUE(other->GetTagManager()->GetDefinitions().empty());
}

TEST_F(KVTagsDataStreamTest, RepeatedPairsAreOneEntryAndUnknownNumbersKeepTheirRuns) {
    KVTagsDataStream stream(&Manager());
    stream.AddCategoryId(mProps);
    stream.AddEntry(1, mChair);
    stream.AddEntry(1, mChair);
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(stream);
    }
    KVTagsDataStream read = Read(block);
    EXPECT_EQ(1u, read.GetEntries().size());
    // The record knows only number 1, so PostRead finds nothing for 9 and leaves the run
    // unchanged.
    Paste(*mScript, read, {9});
    EXPECT_EQ('9', NumbersOf(*mText).back()) << "a number the record does not know stays";
}
