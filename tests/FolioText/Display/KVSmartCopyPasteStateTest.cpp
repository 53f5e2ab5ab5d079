#include "FolioText/Display/KVSmartCopyPasteState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

using FolioTesting::InsertText;
using FolioTesting::TextOf;

// The seven flags as letters, in the stored order: S starts at a paragraph start, E ends at a
// paragraph end, b separator before, a separator after, W whole sentences, B begins with a break,
// R ends with a break; "-" for a flag not set.
std::string FlagsOf(const KVSmartCopyPasteState& state) {
    std::string flags;
    flags += state.StartsAtParagraphStart() ? 'S' : '-';
    flags += state.EndsAtParagraphEnd() ? 'E' : '-';
    flags += state.SeparatorBefore() ? 'b' : '-';
    flags += state.SeparatorAfter() ? 'a' : '-';
    flags += state.CoversWholeSentences() ? 'W' : '-';
    flags += state.BeginsWithParagraphBreak() ? 'B' : '-';
    flags += state.EndsWithParagraphBreak() ? 'R' : '-';
    return flags;
}

class KVSmartCopyPasteStateTest : public FolioTesting::FTEditingFixture {
protected:
    // A text object holding the characters.
    static std::unique_ptr<KVFolioText> TextHolding(const std::string& characters) {
        auto text = std::make_unique<KVFolioText>();
        InsertText(text->GetEngineRef(), characters, 0);
        return text;
    }
};

TEST_F(KVSmartCopyPasteStateTest, ANewStateHasEveryFlagOff) {
    EXPECT_EQ("-------", FlagsOf(KVSmartCopyPasteState()));
}

struct StateCase {
    const char* text;
    int start;
    int end;
    const char* flags;
};

class KVSmartCopyPasteStateFlagsTest : public KVSmartCopyPasteStateTest,
                                       public ::testing::WithParamInterface<StateCase> {};

TEST_P(KVSmartCopyPasteStateFlagsTest, AreThoseOfTheCopiedRange) {
    const StateCase& c = GetParam();
    std::unique_ptr<KVFolioText> text = TextHolding(c.text);
    EXPECT_EQ(c.flags, FlagsOf(KVSmartCopyPasteState(*text, KVRangeSpec(c.start, c.end))))
        << kvtest::Escaped(c.text) << " " << c.start << ".." << c.end;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVSmartCopyPasteStateFlagsTest,
    ::testing::Values(
        // A whole paragraph with its break.
        StateCase{"Rain falls.\rThunder.", 0, 12, "SEb-W-R"},
        // A paragraph's text without its break, then the last paragraph of the text.
        StateCase{"abc\rdef\rghi", 4, 7, "SEbaW--"}, StateCase{"abc\rdef\rghi", 8, 11, "SEbaW--"},
        // From the start to the end of the text: separated on both sides whatever the letters.
        StateCase{"hello", 0, 5, "SEbaW--"},
        // Inside a word.
        StateCase{"hello", 2, 4, "-------"},
        // A whole word between a space and a full stop.
        StateCase{"Say there. Now", 4, 9, "--ba---"},
        // The break before a paragraph and its text: the text's one sentence is whole.
        StateCase{"abc\rdef\rghi", 3, 7, "-E-aWB-"},
        // Two paragraphs, the second without its break.
        StateCase{"abc\rdef\rghi", 0, 7, "SEbaW--"},
        // Whole sentences inside a paragraph, and pieces of them.
        StateCase{"One two. Three four. Five.", 0, 8, "S-baW--"},
        StateCase{"One two. Three four. Five.", 9, 20, "--baW--"},
        StateCase{"One two. Three four. Five.", 9, 26, "-EbaW--"},
        StateCase{"One two. Three four. Five.", 4, 8, "--ba---"},
        StateCase{"One two. Three four. Five.", 0, 4, "S-b----"}));

// ---- Where a copy of whole paragraphs goes in ---------------------------------------------

struct LocationCase {
    const char* scrapText;
    int offset;
    int answered;
    const char* prepared;
    const char* pasted;
};

class KVPreparePasteLocationTest : public KVSmartCopyPasteStateTest,
                                   public ::testing::WithParamInterface<LocationCase> {};

// The fixture's text is "abc\rdef\rghi". The pasted paragraphs stand as paragraphs of their own:
// a paste inside a paragraph splits it, and a scrap without a final break gets one.
TEST_P(KVPreparePasteLocationTest, BreaksTheTargetSoThatThePasteIsWholeParagraphs) {
    const LocationCase& c = GetParam();
    std::unique_ptr<KVFolioText> source = TextHolding(c.scrapText);
    std::unique_ptr<KVFolioScrapText> scrap = source->CopyToNewScrap(KVRangeSpec(0, source->GetTextSize()));
    EXPECT_EQ(c.answered, scrap->PreparePasteLocation(*mText, c.offset));
    EXPECT_EQ(c.prepared, TextOf(*mText));
    mText->PasteText(*scrap->GetText(), KVRangeSpec(c.answered));
    EXPECT_EQ(c.pasted, TextOf(*mText));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVPreparePasteLocationTest,
                         ::testing::Values(
                             // At the start of a paragraph with text.
                             LocationCase{"xy", 4, 4, "abc\r\rdef\rghi", "abc\rxy\rdef\rghi"},
                             LocationCase{"xy\r", 4, 4, "abc\rdef\rghi", "abc\rxy\rdef\rghi"},
                             // In the middle of one.
                             LocationCase{"xy\r", 5, 6, "abc\rd\ref\rghi", "abc\rd\rxy\ref\rghi"},
                             LocationCase{"xy", 5, 6, "abc\rd\r\ref\rghi", "abc\rd\rxy\ref\rghi"},
                             // At the end of a paragraph's text, before its break.
                             LocationCase{"xy\r", 7, 8, "abc\rdef\rghi", "abc\rdef\rxy\rghi"},
                             LocationCase{"xy", 7, 8, "abc\rdef\r\rghi", "abc\rdef\rxy\rghi"},
                             // At the end of the text.
                             LocationCase{"xy", 11, 12, "abc\rdef\rghi\r", "abc\rdef\rghi\rxy"},
                             // At the start of the text.
                             LocationCase{"xy", 0, 0, "\rabc\rdef\rghi", "xy\rabc\rdef\rghi"}));

TEST_F(KVSmartCopyPasteStateTest, TheBreaksArePartOfThePasteForUndo) {
    std::unique_ptr<KVFolioText> source = TextHolding("xy");
    std::unique_ptr<KVFolioScrapText> scrap = source->CopyToNewScrap(KVRangeSpec(0, 2));
    const Snapshot before = Take();
    {
        const KVUndoScope group(mText->GetUndoable(), 1);
        mText->PasteText(*scrap->GetText(), KVRangeSpec(scrap->PreparePasteLocation(*mText, 5)));
    }
    EXPECT_EQ("abc\rd\rxy\ref\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

// ---- Smart spaces -------------------------------------------------------------------------

struct SpaceCase {
    const char* source;
    const char* pasted;
    std::int64_t start;
    std::int64_t end;
    std::int64_t offset;  // in the fixture's "abc\rdef\rghi"
};

class KVSmartSpacesTest : public KVSmartCopyPasteStateTest,
                          public ::testing::WithParamInterface<SpaceCase> {};

// The space goes in as part of the pasted text: the pasted range holds it.
TEST_P(KVSmartSpacesTest, SeparateThePasteFromLettersOnlyWhereTheCopyWasSeparated) {
    const SpaceCase& c = GetParam();
    std::unique_ptr<KVFolioText> source = TextHolding(c.source);
    std::unique_ptr<KVFolioScrapText> scrap =
        source->CopyToNewScrap(KVRangeSpec(static_cast<int>(c.start), static_cast<int>(c.end)));
    mText->PasteScrap(*scrap, KVRangeSpec(static_cast<int>(c.offset)));
    EXPECT_EQ(c.pasted, TextOf(*mText));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVSmartSpacesTest,
                         ::testing::Values(
                             // The middle of a word into the middle of another: no space.
                             SpaceCase{"hello", "allbc\rdef\rghi", 2, 4, 1},
                             // A whole word right after a letter (and before a break), and right before one.
                             SpaceCase{"Say there. Now", "abc there\rdef\rghi", 4, 9, 3},
                             SpaceCase{"Say there. Now", "there abc\rdef\rghi", 4, 9, 0},
                             // Between two letters: on both sides.
                             SpaceCase{"Say there. Now", "a there bc\rdef\rghi", 4, 9, 1},
                             // The copy's own punctuation is a separator: nothing added on that side.
                             SpaceCase{"Say there. Now", "a there.bc\rdef\rghi", 4, 10, 1},
                             // Next to the target's break nothing is added on that side.
                             SpaceCase{"Say there. Now", "abc\rthere def\rghi", 4, 9, 4}));

}  // namespace
