// A text's spelling data: its ignored ranges follow typing and deletion, copies keep it, and the
// text interface empties its ignored words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/edit/TEDeleteText.h"
#include "tests/FolioText/support/FTEditingFixture.h"

using FolioTesting::TextOf;

namespace {

using Range = KVGenericRange<int>;
using Ranges = std::vector<Range>;
using Words = KVSpellCheckDocData::Words;

// "abc\rdef\rghi" with "def" {4, 7} and "ghi" {8, 11} ignored.
class KVFolioTextSpellingDataTest : public FolioTesting::FTEditingFixture {
protected:
    void SetUp() override {
        FTEditingFixture::SetUp();
        // MarkText writes into mText, so it has to come after the base SetUp.
        MarkText();
    }

    // A fresh text with its ranges and word.
    void Reset() {
        // Each table case needs this, because an edit moves or drops ranges and the expected
        // values count from the starting text.
        MakeText();
        MarkText();
    }

    void MarkText() {
        KVSpellCheckDocData& data = mText->GetMarkedRanges();
        data.AddIgnoredRange({4, 7});
        data.AddIgnoredRange({8, 11});
        data.AddIgnoredWord("ghi");
    }

    Ranges IgnoredRanges() const { return mText->GetMarkedRanges().GetIgnoredRanges().GetRanges(); }
};

struct EditCase {
    std::string name;
    Range edited;  // typed at the start of it, or deleted
    Ranges expected;
};

TEST_F(KVFolioTextSpellingDataTest, TypingMovesTheIgnoredRangesAndDropsTheOnesTypedInto) {
    // Two typed characters move later ranges by 2, so {8, 11} becomes {10, 13}. Typing at either
    // edge counts as typing into the range: at 4 "def" is dropped, and at 11 "ghi" is.
    const std::vector<EditCase> cases = {
        {"before", {1, 1}, {{6, 9}, {10, 13}}},
        {"at a start", {4, 4}, {{10, 13}}},
        {"inside", {5, 5}, {{10, 13}}},
        {"at an end", {11, 11}, {{4, 7}}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Select(c.edited.start, c.edited.end);
        mText->TypeText(KVString("xy"));
        EXPECT_EQ(c.expected, IgnoredRanges());
        // The ignored words do not depend on offsets and survive every edit.
        EXPECT_EQ((Words{"ghi"}), mText->GetMarkedRanges().GetIgnoredWords());
    }
}

TEST_F(KVFolioTextSpellingDataTest, DeletionMovesTheIgnoredRangesAndDropsTheOnesItCuts) {
    // Unlike typing, a deletion that only touches an edge keeps the range: taking out the break at
    // 7..8 leaves {4, 7} and moves {8, 11} to {7, 10}. A range that loses even one character goes,
    // as in 2..5, which cuts the "d" and moves "ghi" back by 3 to {5, 8}.
    const std::vector<EditCase> cases = {
        {"before", {0, 2}, {{2, 5}, {6, 9}}},           {"inside", {5, 6}, {{7, 10}}},
        {"across a start", {2, 5}, {{5, 8}}},           {"spanning a range", {3, 8}, {{3, 6}}},
        {"touching an end", {7, 8}, {{4, 7}, {7, 10}}}, {"everything", {0, 11}, {}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        const TextEngine::OffsetRange deleted{c.edited.start, c.edited.end};
        TextEngine::DeleteRanges(mText->GetEngineRef(), &deleted, 0);
        EXPECT_EQ(c.expected, IgnoredRanges());
    }
}

TEST_F(KVFolioTextSpellingDataTest, TheEditedTextStillMatchesAMovedRange) {
    Select(0, 0);
    mText->TypeText(KVString("INT. "));
    // The five typed characters move "ghi" from {8, 11} to {13, 16}. Reading the text there shows
    // that range and text moved together.
    const Range moved = IgnoredRanges().at(1);
    EXPECT_EQ("ghi", TextOf(*mText).substr(moved.start, moved.end - moved.start));
}

TEST_F(KVFolioTextSpellingDataTest, ACopyKeepsTheIgnoredRangesAndWords) {
    const KVFolioText copy(*mText);
    EXPECT_EQ((Ranges{{4, 7}, {8, 11}}), copy.GetMarkedRanges().GetIgnoredRanges().GetRanges());
    EXPECT_EQ((Words{"ghi"}), copy.GetMarkedRanges().GetIgnoredWords());
}

TEST_F(KVFolioTextSpellingDataTest, ClearNameSetEmptiesTheIgnoredWordsOnly) {
    KVTextInterface& face = *mText;
    EXPECT_EQ(0, face.ClearNameSet());
    EXPECT_TRUE(mText->GetMarkedRanges().GetIgnoredWords().empty());
    // The ranges are a separate store and must outlast the clearing of the words.
    EXPECT_EQ((Ranges{{4, 7}, {8, 11}}), IgnoredRanges());
}

}  // namespace
