// The find/replace engine over a screenplay text: whole words, quotes and case, stepping,
// wrapping, replacing and replacing all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/find/KVFolioFindReplace.h"
#include "script/Text/KVSPText.h"
#include "tests/aids/find/AFFindFixture.h"

namespace {

using Case = KVFindReplace::Case;
using Words = KVFindReplace::Words;
using Direction = KVFindReplace::Direction;
using Wrap = KVFindReplace::Wrap;

// Puts short texts into the fixture's display, runs finds and replacements over them, and judges
// by the selection, the count and the content. The usual order is to fill the text, place the
// caret or selection, call Reset, and then search, since Reset makes the caret the place where the
// next search begins. The fixture's engine takes its replies to the wrap question from answers and
// logs each question in asked, so no test waits for a user. Two tests build a plain
// KVFolioFindReplace instead, to look at a new engine and at one that does not wrap.
class KVFindReplaceTest : public FindTesting::AFFindFixture {
protected:
    // A fresh run of finds over the text from its start; the match, or {-1, -1}.
    KVGenericRange<int> FindIn(const std::string& text, const std::string& find, Case matchCase,
                               Words words) {
        FillText(text);
        // Reset follows the fill, so that no position from the row before is carried into the new
        // text.
        mEngine->Reset();
        if (!mEngine->FindNext(KVString(find), matchCase, words, Direction::kForward, Wrap::kNever))
            return {-1, -1};
        return Selection();
    }
    // The loose search of the stepping tests: case is ignored and a match may lie inside a word.
    // Wrapping is allowed unless a test says otherwise, so a failing call may put a question into
    // asked.
    bool Next(const std::string& find, Direction direction = Direction::kForward,
              Wrap wrap = Wrap::kAllowed) {
        return mEngine->FindNext(KVString(find), Case::kIgnore, Words::kAnywhere, direction, wrap);
    }
};

// One row of the table below. Only the start is stored; the test works out the end from the length
// of the find text.
struct MatchCase {
    const char* text;
    const char* find;
    Case matchCase;
    Words words;
    int start;  // -1: not found
};

// Whole words, curly and straight quotes, and case.
const MatchCase kMatchCases[] = {
    {"the dog's bone", "dog", Case::kIgnore, Words::kWhole, -1},
    {"the dog\u2019s bone", "dog", Case::kIgnore, Words::kWhole, -1},
    {"a hotdog stand", "dog", Case::kIgnore, Words::kWhole, -1},
    {"a dog5 unit", "dog", Case::kIgnore, Words::kWhole, -1},
    {"the dog.", "dog", Case::kIgnore, Words::kWhole, 4},
    {"a (dog) here", "dog", Case::kIgnore, Words::kWhole, 3},
    {"a \u201Cdog\u201D here", "dog", Case::kIgnore, Words::kWhole, 3},
    {"dog at the start", "dog", Case::kIgnore, Words::kWhole, 0},
    {"at the end a dog", "dog", Case::kIgnore, Words::kWhole, 13},
    {"a hotdog stand", "dog", Case::kIgnore, Words::kAnywhere, 5},
    {"I don\u2019t know", "don't", Case::kIgnore, Words::kAnywhere, 2},
    {"I don't know", "don\u2019t", Case::kIgnore, Words::kAnywhere, 2},
    // The quote is the unit at which the first window mismatches.
    {"xx'x don\u2019t", "n't", Case::kIgnore, Words::kAnywhere, 7},
    {"say \u201Chi\u201D", "\"hi\"", Case::kIgnore, Words::kAnywhere, 4},
    {"a dog", "DOG", Case::kIgnore, Words::kAnywhere, 2},
    {"a dog", "DOG", Case::kMatch, Words::kAnywhere, -1},
    {"a DOG and a dog", "dog", Case::kMatch, Words::kAnywhere, 12},
    {"nothing here", "dog", Case::kIgnore, Words::kAnywhere, -1},
    {"do", "dog", Case::kIgnore, Words::kAnywhere, -1},
};

}  // namespace

TEST_F(KVFindReplaceTest, MatchesAsTheWordQuoteAndCaseRulesSay) {
    for (const MatchCase& entry : kMatchCases) {
        SCOPED_TRACE(std::string(entry.text) + " / " + entry.find);
        const KVGenericRange<int> found = FindIn(entry.text, entry.find, entry.matchCase, entry.words);
        if (entry.start < 0) {
            EXPECT_EQ(found, (KVGenericRange<int>{-1, -1}));
            continue;
        }
        const int length = KVString(entry.find).GetUnicodeLength();
        EXPECT_EQ(found, (KVGenericRange<int>{entry.start, entry.start + length}));
    }
}

TEST_F(KVFindReplaceTest, TheReplacementTakesOverTheCaseOfTheFoundText) {
    struct Row {
        const char* found;
        const char* replacement;
        const char* inserted;
    };
    // Capitals throughout give capitals throughout, and a capital at the front gives a capital at
    // the front. A leading digit works like a leading capital ("1st" gives "First"). Lower-case
    // found text leaves the replacement as typed, so "DOG" is not lowered, and an empty
    // replacement stays empty.
    const Row rows[] = {{"DOG", "cat", "CAT"},     {"Dog", "cat", "Cat"}, {"dog", "cat", "cat"},
                        {"1st", "first", "First"}, {"dog", "DOG", "DOG"}, {"DOG", "", ""}};
    for (const Row& row : rows)
        EXPECT_EQ(KVFolioFindReplace::MatchReplacementCase(KVString(row.found), KVString(row.replacement))
                      .StdString(),
                  row.inserted)
            << row.found << " -> " << row.replacement;
}

TEST_F(KVFindReplaceTest, TwoFindsInARowFindSuccessiveMatchesAndABackwardFindStartsAtTheSelection) {
    FillText("cat cat cat");
    mEngine->Reset();
    ASSERT_TRUE(Next("cat"));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{0, 3}));
    ASSERT_TRUE(Next("cat"));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{4, 7}));
    // A backward search looks before the selected match {4, 7}, so it lands on the first "cat" and
    // does not find the selected one again.
    ASSERT_TRUE(Next("cat", Direction::kBackward));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{0, 3}));
}

TEST_F(KVFindReplaceTest, ANewEngineStartsItsFirstForwardSearchAtTheStart) {
    FillText("one cat", 7);
    KVFolioFindReplace engine([this] { return mFront; });
    // -1 means that the engine has no position yet. The caret stands at 7, after the only match,
    // so the find below can succeed only by starting at the start of the text.
    EXPECT_EQ(engine.GetPosition(), -1);
    ASSERT_TRUE(engine.FindNext(KVString("cat"), Case::kIgnore, Words::kAnywhere, Direction::kForward,
                                Wrap::kAllowed));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{4, 7}));
}

TEST_F(KVFindReplaceTest, ThePlainFolioEngineNeverWraps) {
    FillText("cat dog", 5);
    KVFolioFindReplace engine([this] { return mFront; });
    // Without this Reset the engine would begin at the start and find "cat" at 0; with it the
    // search runs from 5, where nothing is left to find.
    engine.Reset();
    EXPECT_FALSE(engine.FindNext(KVString("cat"), Case::kIgnore, Words::kAnywhere, Direction::kForward,
                                 Wrap::kAllowed));
    EXPECT_FALSE(engine.IsWrapRequested());
}

TEST_F(KVFindReplaceTest, AFailedForwardFindAsksOnceAndYesSearchesFromTheStart) {
    FillText("cat dog", 5);
    // One yes, used up by the single question that the failed search from 5 asks.
    mEngine->answers = {true};
    mEngine->Reset();
    ASSERT_TRUE(Next("cat"));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{0, 3}));
    EXPECT_EQ(mEngine->asked, (std::vector<int>{KVDocFindReplace::kContinueFromStartResource}));
}

TEST_F(KVFindReplaceTest, AfterYesAFindThatFailsAgainAsksNoSecondTime) {
    FillText("cat dog", 5);
    // Two replies are ready but only one is used. The search wraps at most once per call, which is
    // what ends the hunt for a word that is not there.
    mEngine->answers = {true, true};
    mEngine->Reset();
    EXPECT_FALSE(Next("bird"));
    EXPECT_EQ(mEngine->asked.size(), 1u);
}

TEST_F(KVFindReplaceTest, NoAnswersFalseAtOnce) {
    FillText("cat dog", 5);
    mEngine->answers = {false};
    mEngine->Reset();
    EXPECT_FALSE(Next("cat"));
    EXPECT_EQ(mEngine->asked.size(), 1u);
    // After a No the caret is still where the search began.
    EXPECT_EQ(Selection(), (KVGenericRange<int>{5, 5}));
}

TEST_F(KVFindReplaceTest, ABackwardFindAsksWithTheOtherQuestion) {
    // With the caret at 1, "dog" at 4 lies ahead, so the backward search must fail first and then
    // go on from the end.
    FillText("cat dog", 1);
    mEngine->answers = {true};
    mEngine->Reset();
    ASSERT_TRUE(Next("dog", Direction::kBackward));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{4, 7}));
    EXPECT_EQ(mEngine->asked, (std::vector<int>{KVDocFindReplace::kContinueFromEndResource}));
}

TEST_F(KVFindReplaceTest, AfterAFailedFindWithoutWrapTheNextForwardFindStartsAtTheStart) {
    FillText("cat dog", 5);
    mEngine->Reset();
    EXPECT_FALSE(Next("cat", Direction::kForward, Wrap::kNever));
    // The failure drops the position, so the next call finds "cat" at 0 although the caret never
    // left 5.
    EXPECT_EQ(mEngine->GetPosition(), -1);
    EXPECT_TRUE(Next("cat", Direction::kForward, Wrap::kNever));
    EXPECT_EQ(Selection(), (KVGenericRange<int>{0, 3}));
    EXPECT_TRUE(mEngine->asked.empty());
}

// Before the mend, a pattern starting with a space matched at offset -1 (read as a space).
TEST_F(KVFindReplaceTest, AfterAFailedFindNoMatchLiesBeforeTheText) {
    FillText("x cat", 5);
    mEngine->Reset();
    // This find is here to fail, which sets the position to -1 for the next one. The text begins
    // with "x", so " x" could match only if a blank were read in front of offset 0.
    EXPECT_FALSE(Next("zz", Direction::kForward, Wrap::kNever));
    EXPECT_FALSE(Next(" x", Direction::kForward, Wrap::kNever));
}

TEST_F(KVFindReplaceTest, ReplaceAllOfAByAaInAaaGivesSixAndThree) {
    FillText("aaa", 0);
    mEngine->Reset();
    // The search goes on behind the inserted text: after the first step the text is "aaaa" and the
    // next look is at offset 2. Going on at 1 would match the new "a" again and never end.
    EXPECT_EQ(mEngine->ReplaceAll(KVString("a"), KVString("aa"), Case::kIgnore, Words::kAnywhere), 3);
    EXPECT_EQ(Content(), "aaaaaa");
}

TEST_F(KVFindReplaceTest, ReplaceAllRunsWithTheDrawingSuspendedAndResumesIt) {
    FillText("dog dog dog", 0);
    mEngine->Reset();
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("cat"), Case::kIgnore, Words::kAnywhere), 3);
    // The log has one entry for each replacement, telling whether drawing was suspended at that
    // moment.
    EXPECT_EQ(mEngine->replacedSuspended, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(mText->IsDrawingSuspended());
    // A single Replace draws as it goes.
    Select(0, 3);
    mEngine->Reset();
    EXPECT_TRUE(mEngine->Replace(KVString("cat"), KVString("dog")));
    EXPECT_EQ(mEngine->replacedSuspended.back(), false);
}

TEST_F(KVFindReplaceTest, ReplaceAllOfAnEmptyFindTextOrOfAnEmptyTextChangesNothing) {
    FillText("", 0);
    mEngine->Reset();
    EXPECT_EQ(mEngine->ReplaceAll(KVString("a"), KVString("b"), Case::kIgnore, Words::kAnywhere), 0);
    EXPECT_EQ(Content(), "");
    FillText("abc", 1);
    mEngine->Reset();
    // An empty find text would fit at every offset, so it has to be turned away before the loop.
    EXPECT_EQ(mEngine->ReplaceAll(KVString(""), KVString("b"), Case::kIgnore, Words::kAnywhere), 0);
    EXPECT_EQ(Content(), "abc");
    // The caret at 1 is an empty selection, equal to the empty find text, so comparing the two is
    // not enough to refuse this.
    EXPECT_FALSE(mEngine->Replace(KVString(""), KVString("b")));
}

TEST_F(KVFindReplaceTest, ReplaceAllMovesTheCaretByTheChangesBeforeIt) {
    // The caret after the second "dog"; the third lies after it.
    FillText("dog dog | dog", 7);
    mEngine->Reset();
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("horse"), Case::kIgnore, Words::kAnywhere), 3);
    EXPECT_EQ(Content(), "horse horse | horse");
    // Each "horse" is two units longer than "dog". Two of the changes lie before the caret, so 7
    // becomes 7 + 2 * 2 = 11; the third lies behind it and adds nothing.
    EXPECT_EQ(Selection(), (KVGenericRange<int>{11, 11}));
}

TEST_F(KVFindReplaceTest, ReplaceAllKeepsTheCaseOfEachMatchAndDoesNotReplaceItsOwnReplacement) {
    FillText("DOG Dog dog", 0);
    mEngine->Reset();
    // The replacement contains the find text, so a search that looked into what it had just
    // inserted would count more than three.
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("hotdog"), Case::kIgnore, Words::kAnywhere), 3);
    EXPECT_EQ(Content(), "HOTDOG Hotdog hotdog");
}

TEST_F(KVFindReplaceTest, ReplaceAllOfWholeWordsLeavesLongerWords) {
    FillText("dog hotdog dog's dog.", 0);
    mEngine->Reset();
    // Only the first and the last "dog" count: "hotdog" has a letter in front, and the apostrophe
    // with its "s" makes "dog's" a longer word, while a full stop ends one.
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("cat"), Case::kIgnore, Words::kWhole), 2);
    EXPECT_EQ(Content(), "cat hotdog dog's cat.");
}

TEST_F(KVFindReplaceTest, ReplaceReplacesAMatchingSelectionAndCountsOne) {
    FillText("a Dog here", 0);
    Select(2, 5);
    mEngine->Reset();
    // No find ran before this: Replace judges the selection itself, ignoring case, and hands the
    // capital of "Dog" on to "Cat".
    EXPECT_TRUE(mEngine->Replace(KVString("dog"), KVString("cat")));
    EXPECT_EQ(mEngine->GetCount(), 1);
    EXPECT_EQ(Content(), "a Cat here");
}

// Before the mend, a selection that did not match counted as one replacement and answered true.
TEST_F(KVFindReplaceTest, ReplaceOfASelectionThatDoesNotMatchCountsNothing) {
    FillText("a bird here", 0);
    Select(2, 6);
    mEngine->Reset();
    EXPECT_FALSE(mEngine->Replace(KVString("dog"), KVString("cat")));
    EXPECT_EQ(mEngine->GetCount(), 0);
    EXPECT_EQ(Content(), "a bird here");
}

TEST_F(KVFindReplaceTest, ReplaceMatchesTheSelectionIgnoringQuoteStyle) {
    FillText("I don\u2019t know", 0);
    Select(2, 7);
    mEngine->Reset();
    // The curly quote and the small letters of the selection both differ from the find text, and
    // it still matches. The found text is lower case, so "do not" goes in as typed.
    EXPECT_TRUE(mEngine->Replace(KVString("DON'T"), KVString("do not")));
    EXPECT_EQ(Content(), "I do not know");
}

TEST_F(KVFindReplaceTest, ASecuredTextRefusesReplaceAndReplaceAll) {
    FillText("dog dog", 0);
    Select(0, 3);
    // Locked only after a matching selection is made, so nothing but the lock can be the reason
    // for the refusals.
    mText->SetReadOnly(true);
    mEngine->Reset();
    EXPECT_FALSE(mEngine->Replace(KVString("dog"), KVString("cat")));
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("cat"), Case::kIgnore, Words::kAnywhere), 0);
    mText->SetReadOnly(false);
    EXPECT_EQ(Content(), "dog dog");
}

TEST_F(KVFindReplaceTest, WithoutAFrontDisplayNothingIsFound) {
    FillText("dog", 0);
    // Cleared after the fill, so the text still holds "dog"; what fails is the way to it. No
    // question is asked either, although Next allows wrapping.
    mFront = nullptr;
    mEngine->Reset();
    EXPECT_FALSE(Next("dog"));
    EXPECT_EQ(mEngine->ReplaceAll(KVString("dog"), KVString("cat"), Case::kIgnore, Words::kAnywhere), 0);
    EXPECT_TRUE(mEngine->asked.empty());
}

// A long text read through the unit blocks: matches across block edges, forwards and backwards.
TEST_F(KVFindReplaceTest, MatchesAcrossTheEdgesOfTheUnitBlocks) {
    std::string text(5000, 'x');
    // Six letters overwrite six, so the length stays 5000 and the offsets hold. The first needle
    // ends at 2046, which leaves one "x" before the second.
    for (int at : {2040, 2047, 4090}) text.replace(static_cast<std::size_t>(at), 6, "needle");
    FillText(text, 0);
    mEngine->Reset();
    std::vector<int> forward;
    while (Next("needle", Direction::kForward, Wrap::kNever)) forward.push_back(Selection().start);
    EXPECT_EQ(forward, (std::vector<int>{2040, 2047, 4090}));
    // The forward loop ended on a failed find, which dropped the position, so the backward run
    // gets a new starting point at the end of the text.
    Select(5000, 5000);
    mEngine->Reset();
    std::vector<int> backward;
    while (Next("needle", Direction::kBackward, Wrap::kNever)) backward.push_back(Selection().start);
    EXPECT_EQ(backward, (std::vector<int>{4090, 2047, 2040}));
}
