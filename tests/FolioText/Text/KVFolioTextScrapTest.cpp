/*
 * Checks copying, pasting, dropping and storing of scraps, pieces of styled text that carry their
 * own wishes for spacing. The fixture's text is "abc\rdef\rghi", so "def" is 4..7 and "ghi" 8..11.
 * A scrap is copied from a text, then pasted directly, or written to a memory block and read back
 * from there. Edits meant to be undone are made inside an undo scope that ends before the step is
 * checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TESelection.h"
#include "engine/text/TETextBlock.h"
#include "tests/FolioText/support/FTEditingFixture.h"

using FolioTesting::InsertText;
using FolioTesting::kThreeParagraphs;
using FolioTesting::TextOf;

namespace {

using Range = KVGenericRange<int>;

class KVFolioTextScrapTest : public FolioTesting::FTEditingFixture {
protected:
    // A scrap copied from a text of its own, with the given spacing wishes.
    std::unique_ptr<KVFolioScrapText> ScrapOf(const std::string& text, bool leading = false,
                                              bool trailing = false) {
        // The source text ends with this function, while the scrap is returned and used
        // afterwards.
        KVFolioText source;
        InsertText(source.GetEngineRef(), text, 0);
        std::unique_ptr<KVFolioScrapText> scrap = source.CopyToNewScrap(KVRangeSpec(0, source.GetTextSize()));
        // The state is fetched, changed and set again. Setting both separators explicitly keeps
        // the copy's own choice out of the tests, so a scrap made with the defaults is pasted with
        // no added spaces.
        KVSmartCopyPasteState state = scrap->GetSmartCopyPasteState();
        state.SetSeparators(leading, trailing);
        scrap->SetSmartCopyPasteState(state);
        return scrap;
    }
    KVMemObject Written(KVFolioScrapText& scrap) {
        KVMemObject block;
        KVOStream out(block);
        out.WriteObject(scrap);
        return block;
    }
};

TEST_F(KVFolioTextScrapTest, CopyAndPasteKeepStylesAndAreOneUndoableStep) {
    std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(4, 7));
    EXPECT_EQ("def", TextOf(*scrap->GetText()));
    // Offset 4 follows the break at 3, and 7 stops short of the next break, so the scrap starts a
    // paragraph but does not end one.
    EXPECT_TRUE(scrap->StartsAtParagraphStart());
    EXPECT_FALSE(scrap->EndsWithParagraphBreak());
    const Snapshot before = Take();
    {
        // The inner block ends the scope, and with it the undo group, before the later checks look
        // for exactly one step.
        const KVUndoScope group(mText->GetUndoable(), 1);
        // The returned range includes the added space: "def " takes 0..4.
        EXPECT_EQ(Range(0, 4), mText->PasteScrap(*scrap, KVRangeSpec(0, 0)));
    }
    // A whole word pasted before a letter is spaced from it.
    EXPECT_EQ("def abc\rdef\rghi", TextOf(*mText));
    const Snapshot after = Take();
    // In the new text the pasted "d" is at 0, the "a" it was put before at 4 and the original "d"
    // at 8. The paste must carry the style of its source and not take on that of its new
    // neighbour.
    EXPECT_EQ(after.styles[0], after.styles[8]);
    EXPECT_NE(after.styles[0], after.styles[4]);
    ExpectOneUndoableStep(before);
}

// The scrap's text and its two spacing wishes, the offset it is pasted at and the whole text
// expected afterwards.
struct SpacingCase {
    const char* scrapText;
    bool leading;
    bool trailing;
    int offset;
    const char* result;
};

class KVFolioTextSpacingTest : public KVFolioTextScrapTest,
                               public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(KVFolioTextSpacingTest, AddsASpaceOnlyBetweenLetters) {
    const SpacingCase& c = GetParam();
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf(c.scrapText, c.leading, c.trailing);
    // These scraps hold no paragraph break, and the offset comes back as it was given, so the
    // paste below goes to the same place.
    EXPECT_EQ(c.offset, mText->PasteFromScrap(*scrap, c.offset));
    mText->PasteScrapText(*scrap, KVRangeSpec(c.offset));
    EXPECT_EQ(c.result, TextOf(*mText));
}

// A wish is granted only where letters would meet. At 3 the scrap follows "c" and gets a space,
// but the break after it needs none. The scrap ",xy." has punctuation at both ends and gets no
// space even inside a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVFolioTextSpacingTest,
    ::testing::Values(SpacingCase{"xy", true, true, 1, "a xy bc\rdef\rghi"},
                      SpacingCase{"xy", false, false, 1, "axybc\rdef\rghi"},
                      SpacingCase{"xy", true, true, 3, "abc xy\rdef\rghi"},   // before a break
                      SpacingCase{"xy", true, true, 0, "xy abc\rdef\rghi"},   // text start
                      SpacingCase{"xy", true, true, 11, "abc\rdef\rghi xy"},  // text end
                      SpacingCase{",xy.", true, true, 1, "a,xy.bc\rdef\rghi"},
                      SpacingCase{"xy", true, false, 4, "abc\rxydef\rghi"}));  // after a break

struct BreakCase {
    const char* scrapText;
    const char* result;
};

class KVFolioTextPasteBreakTest : public KVFolioTextScrapTest,
                                  public ::testing::WithParamInterface<BreakCase> {};

TEST_P(KVFolioTextPasteBreakTest, KeepsTheBreakUnlessTheScrapBringsOne) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf(GetParam().scrapText);
    // The range 5..8 takes in "ef" and the break at 7. A scrap without a break must not join "d"
    // and "ghi" into one paragraph, and one that ends in a break must not leave two, so both cases
    // give the same text.
    mText->PasteScrap(*scrap, KVRangeSpec(5, 8));
    EXPECT_EQ(GetParam().result, TextOf(*mText));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVFolioTextPasteBreakTest,
                         ::testing::Values(BreakCase{"XY", "abc\rdXY\rghi"},
                                           BreakCase{"XY\r", "abc\rdXY\rghi"}));

TEST_F(KVFolioTextScrapTest, WrittenScrapPastesFromMemory) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("jk");
    KVMemObject block = Written(*scrap);
    mText->PasteScrapMemory(block, KVRangeSpec(1, 2));
    EXPECT_EQ("ajkc\rdef\rghi", TextOf(*mText));
}

TEST_F(KVFolioTextScrapTest, DamagedScrapThrowsAndChangesNothing) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("jk");
    KVMemObject block = Written(*scrap);
    // Half a block breaks off inside the written scrap. Reading it must throw, and the "b" at 1..2
    // that was to be replaced must still be there.
    block.SetLength(block.GetLength() / 2);
    EXPECT_THROW(mText->PasteScrapMemory(block, KVRangeSpec(1, 2)), KVException);
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
}

TEST_F(KVFolioTextScrapTest, DropPastesAScrapBeforePlainText) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("jk");
    KVFolioText::DroppedData data;
    KVMemObject plain;
    {
        KVOStream out(plain);
        out << KVString("PLAIN");
    }
    data[KVClipboardType(KVString(KVFolioText::kPlainTextType))] = plain;
    EXPECT_EQ(Range(1, 5), mText->DropText(data, 1));
    EXPECT_EQ("aPLAINbc\rdef\rghi", TextOf(*mText));
    // The plain text stays in the data beside the scrap. Only "jk" arriving in the text shows that
    // the scrap was preferred.
    data[KVClipboardType(KVString(KVFolioText::kScrapType))] = Written(*scrap);
    mText->DropText(data, 0);
    EXPECT_EQ("jkaPLAINbc\rdef\rghi", TextOf(*mText));
}

TEST_F(KVFolioTextScrapTest, DropOfUnknownDataInsertsNothing) {
    KVFolioText::DroppedData data;
    data[KVClipboardType(KVString("public.png"))] = KVMemObject();
    // With no type it can use, the drop reports an empty range at the drop offset.
    EXPECT_EQ(Range(3, 3), mText->DropText(data, 3));
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
}

TEST_F(KVFolioTextScrapTest, ScrapTypesPutPlainTextFirst) {
    const std::vector<KVString> types = mText->GetScrapTypes();
    // Stops the test before the entries are read if there are not exactly two.
    ASSERT_EQ(2u, types.size());
    EXPECT_EQ(KVString("public.utf8-plain-text"), types[0]);
    EXPECT_EQ(KVString("com.korvel.scrap.folio"), types[1]);
}

TEST_F(KVFolioTextScrapTest, PlainTextPasteIsOneUndoableStep) {
    const Snapshot before = Take();
    {
        const KVUndoScope group(mText->GetUndoable(), 1);
        EXPECT_EQ(Range(4, 5), mText->PastePlainText(KVString("QR"), KVRangeSpec(4, 7)));
    }
    EXPECT_EQ("abc\rQR\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

// The breaks went in without undo: undoing the paste left them.
TEST_F(KVFolioTextScrapTest, PasteLocationBreaksAreUndoneWithThePaste) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("jk");
    const Snapshot before = Take();
    {
        const KVUndoScope group(mText->GetUndoable(), 1);
        // The breaks go in while the argument is worked out, before PasteText runs. At 5, between
        // "d" and "ef", two breaks make an empty paragraph at 6, and "jk" lands in it.
        mText->PasteText(*scrap->GetText(), KVRangeSpec(scrap->PreparePasteLocation(*mText, 5)));
    }
    EXPECT_EQ("abc\rd\rjk\ref\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextScrapTest, PasteLocationInsideAParagraphGetsTwoBreaks) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("jk");
    EXPECT_EQ(6, scrap->PreparePasteLocation(*mText, 5));
    EXPECT_EQ("abc\rd\r\ref\rghi", TextOf(*mText));
    // Offset 4 already starts a paragraph, so one break before "d" is enough. The result is 4, the
    // empty paragraph that this break makes.
    EXPECT_EQ(4, scrap->PreparePasteLocation(*mText, 4));
    EXPECT_EQ("abc\r\rd\r\ref\rghi", TextOf(*mText));
}

}  // namespace

namespace {

// Whether the first block of the text waits for its lines.
bool FirstBlockWaitsForLines(KVFolioText& text) {
    TextEngine::MemoryLock docLock(text.GetEngineRef());
    TextEngine::Document* doc = docLock.As<TextEngine::Document>();
    TextEngine::MemoryLock lock(doc->blocks);
    return (lock.As<TextEngine::TextBlock>()[0].flags & TextEngine::kBlockNeedsLayout) != 0;
}

// A scrap's text is never shown: taking its closing return off lays none of it out, however
// long the copy (laying out a copy of a hundred pages cost more than the rest of its paste).
TEST_F(KVFolioTextScrapTest, DroppingTheEndingReturnLaysOutNothingOfTheScrap) {
    std::unique_ptr<KVFolioScrapText> scrap = ScrapOf("first\rsecond\r");
    ASSERT_TRUE(scrap->EndsWithParagraphBreak());
    KVFolioText& text = *scrap->GetText();
    // Marks the text as needing layout. If dropping the return laid out the first block, its flag
    // would be gone at the check below.
    TextEngine::InvalidateTextRange(text.GetEngineRef(), 0, text.GetTextSize());
    scrap->DropEndingReturn();
    EXPECT_EQ("first\rsecond", TextOf(text));
    EXPECT_FALSE(scrap->EndsWithParagraphBreak());
    EXPECT_TRUE(FirstBlockWaitsForLines(text));
    // Any suspension of drawing during the call must have been ended again.
    EXPECT_FALSE(text.IsDrawingSuspended());
}

}  // namespace
