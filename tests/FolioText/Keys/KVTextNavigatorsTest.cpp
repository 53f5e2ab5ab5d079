#include "FolioText/Keys/KVTextNavigatorImp.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Keys/KMDocScroller.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVFolioKeyHandler.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Keys/KVLineNavigators.h"
#include "FolioText/Keys/KVPageUpDownNavigator.h"
#include "FolioText/Keys/KVParagraphNavigators.h"
#include "FolioText/Keys/KVWordNavigators.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTBoolPreferences.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using FolioTesting::FTTestPane;

class KVTextNavigatorsTest : public FolioTesting::FTTextFixture {
protected:
    // The text needs the started engine of the fixture.
    void SetUp() override {
        FTTextFixture::SetUp();
        mTextObject = std::make_unique<KVFolioText>();
        mPaneObject = std::make_unique<FTTestPane>(mTextObject.get());
    }
    void TearDown() override {
        mPaneObject.reset();
        mTextObject.reset();
        FTTextFixture::TearDown();
    }
    void Fill(const std::string& text) {
        FolioTesting::InsertText(mTextObject->GetEngineRef(), text);
        mTextObject->SetVisibleRect({0, 0, 400, 300});
    }
    // Runs a handler of type T on the pane with the selection {start, end} (the anchor at start).
    template <class T>
    Range Run(int start, int end) {
        mTextObject->SetSelection(KVRangeSpec(start, end), KVFolioText::CaretDisplay::kHidden);
        mHandled = Make<T>().HandleKey();
        return mTextObject->GetSelection();
    }
    template <class T>
    T Make() {
        if constexpr (std::is_constructible_v<T, KVTextPane*, const KVKeyEvent&>) {
            return T(mPaneObject.get(), KVKeyEvent(KVKey(KVKey::kHome)));
        } else {
            return T(mPaneObject.get());
        }
    }
    template <class T>
    Range Run(int caret) {
        return Run<T>(caret, caret);
    }
    int MovingEnd() { return mTextObject->GetRange(KVAnchoredRangeSpec()).start; }
    int Anchor() {
        return mTextObject->GetRange(KVAnchoredRangeSpec(KVAnchoredRangeSpec::kAnchoredEnd)).start;
    }

    std::unique_ptr<KVFolioText> mTextObject;
    std::unique_ptr<FTTestPane> mPaneObject;
    bool mHandled = false;
};

struct WordCase {
    const char* text;
    int from;
    int nextWordStart;
    int previousWordStart;
};

// "|" marks nothing; offsets are counted in the text as written ("\r" is one unit).
const WordCase kWordCases[] = {
    // Inside a word and at its start.
    {"one two three", 1, 4, 0},
    {"one two three", 4, 8, 0},
    // At a paragraph end the move steps past the carriage return; at a paragraph start before it.
    {"one two\rthree", 7, 8, 4},
    {"one two\rthree", 8, 13, 7},
    // Spaces after the last word are skipped only up to the paragraph end.
    {"one two   \rthree", 4, 10, 0},
    // Punctuation right at a word end is skipped with the space after it.
    {"one., two", 3, 6, 0},
    // Going back over punctuation stops before it.
    {"one., two", 5, 6, 3},
    // The apostrophe belongs to its word; a curly double quote is punctuation.
    {"don't go", 1, 6, 0},
};

TEST_F(KVTextNavigatorsTest, WordMovesFollowTheWordRules) {
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
        KVFolioText text;
        FTTestPane pane(&text);
        FolioTesting::InsertText(text.GetEngineRef(), c.text);
        text.SetVisibleRect({0, 0, 400, 300});
        const auto run = [&](auto handler) {
            text.SetSelection(KVRangeSpec(c.from), KVFolioText::CaretDisplay::kHidden);
            EXPECT_TRUE(handler.HandleKey());
            return text.GetSelection();
        };
        EXPECT_EQ(Range(c.nextWordStart, c.nextWordStart), run(KVNextWordStartNavigator(&pane)));
        EXPECT_EQ(Range(c.previousWordStart, c.previousWordStart), run(KVPreviousWordNavigator(&pane)));
    }
}

// A curly double quote is punctuation, skipped at a word end.
TEST_F(KVTextNavigatorsTest, ACurlyDoubleQuoteIsSkippedLikePunctuation) {
    mTextObject->SetText(KVRangeSpec(0, 0), KVString("say \u201Chi\u201D now"));
    mTextObject->SetVisibleRect({0, 0, 400, 300});
    EXPECT_EQ(Range(5, 5), Run<KVNextWordStartNavigator>(4));
    EXPECT_EQ(Range(9, 9), Run<KVNextWordStartNavigator>(7));
    EXPECT_EQ(Range(7, 7), Run<KVPreviousWordNavigator>(8));
}

// Over seeded random texts of words, spaces, punctuation and breaks, every word move goes
// strictly forward (backward) within the text, so that repeated presses walk the whole text.
TEST_F(KVTextNavigatorsTest, WordMovesAlwaysProgressWithinTheText) {
    std::mt19937 random(20261229);
    const std::string alphabet = "ab  .,'\r";
    for (int round = 0; round < 40; ++round) {
        std::string content;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
        SCOPED_TRACE(content);
        KVFolioText text;
        FTTestPane pane(&text);
        FolioTesting::InsertText(text.GetEngineRef(), content);
        text.SetVisibleRect({0, 0, 400, 300});
        const int size = text.GetTextSize();
        for (int p = 0; p <= size; ++p) {
            text.SetSelection(KVRangeSpec(p), KVFolioText::CaretDisplay::kHidden);
            KVNextWordStartNavigator(&pane).HandleKey();
            const int next = text.GetSelection().start;
            EXPECT_TRUE(p == size ? next == size : next > p && next <= size) << p << " -> " << next;
            text.SetSelection(KVRangeSpec(p), KVFolioText::CaretDisplay::kHidden);
            KVPreviousWordNavigator(&pane).HandleKey();
            const int previous = text.GetSelection().start;
            EXPECT_TRUE(p == 0 ? previous == 0 : previous < p && previous >= 0) << p << " -> " << previous;
            text.SetSelection(KVRangeSpec(p), KVFolioText::CaretDisplay::kHidden);
            KVNextWordEndNavigator(&pane).HandleKey();
            const int end = text.GetSelection().start;
            EXPECT_TRUE(end >= p && end <= size) << p << " -> " << end;
        }
    }
}

TEST_F(KVTextNavigatorsTest, PunctuationAndSpaceClasses) {
    EXPECT_FALSE(KVTextNavigatorImp::IsPunctuationCharacter(u'\''));
    EXPECT_FALSE(KVTextNavigatorImp::IsPunctuationCharacter(u'\u2018'));
    EXPECT_FALSE(KVTextNavigatorImp::IsPunctuationCharacter(u'\u2019'));
    EXPECT_TRUE(KVTextNavigatorImp::IsPunctuationCharacter(u'\u201C'));
    EXPECT_TRUE(KVTextNavigatorImp::IsPunctuationCharacter(u'\u201D'));
    // Below 0x80 the C library decides: "$" is punctuation there, a symbol for ICU.
    EXPECT_TRUE(KVTextNavigatorImp::IsPunctuationCharacter(u'$'));
    EXPECT_TRUE(KVTextNavigatorImp::IsPunctuationCharacter(u'\u00BF'));
    EXPECT_FALSE(KVTextNavigatorImp::IsPunctuationCharacter(u'a'));
    EXPECT_TRUE(KVTextNavigatorImp::IsSpaceCharacter(u' '));
    EXPECT_TRUE(KVTextNavigatorImp::IsSpaceCharacter(u'\t'));
    EXPECT_TRUE(KVTextNavigatorImp::IsSpaceCharacter(u'\u2003'));
    EXPECT_FALSE(KVTextNavigatorImp::IsSpaceCharacter(u'\r'));
}

TEST_F(KVTextNavigatorsTest, NextWordEndGoesToTheEndOfThisOrTheNextWord) {
    Fill("one two\rthree");
    EXPECT_EQ(Range(3, 3), Run<KVNextWordEndNavigator>(1));
    EXPECT_EQ(Range(7, 7), Run<KVNextWordEndNavigator>(3));
    EXPECT_EQ(Range(13, 13), Run<KVNextWordEndNavigator>(7));
}

TEST_F(KVTextNavigatorsTest, ExtendersKeepTheAnchorAndMoveTheMovingEnd) {
    Fill("one two three\rfour");
    EXPECT_EQ(Range(4, 8), Run<KVNextWordStartSelectionExtender>(4));
    EXPECT_EQ(4, Anchor());
    EXPECT_EQ(Range(4, 13), Run<KVNextWordEndSelectionExtender>(4, 8));
    EXPECT_EQ(Range(4, 14), Run<KVNextParagraphSelectionExtender>(4, 13));
    EXPECT_EQ(Range(4, 18), Run<KVDocEndSelectionExtender>(4, 5));
    EXPECT_EQ(4, Anchor());
    // Backwards from a caret the moving end passes the anchor.
    EXPECT_EQ(Range(4, 8), Run<KVPreviousWordSelectionExtender>(8));
    EXPECT_EQ(8, Anchor());
    EXPECT_EQ(4, MovingEnd());
    EXPECT_EQ(Range(0, 16), Run<KVDocStartSelectionExtender>(16));
    EXPECT_EQ(16, Anchor());
}

TEST_F(KVTextNavigatorsTest, AMoveTellsThatTheUserChangedTheSelection) {
    Fill("one two");
    FolioTesting::FTNotificationCounter counter(KVTextNavigatorImp::kUserChangedSelection, nullptr);
    Run<KVNextWordStartNavigator>(0);
    EXPECT_EQ(1, counter.count);
    // An extension to an offset posts once for the step and once for the offset.
    Run<KVDocEndSelectionExtender>(0);
    EXPECT_EQ(3, counter.count);
}

struct ParagraphCase {
    int from;
    Range previous;  // KVPreviousParagraphNavigator
    Range next;      // KVNextParagraphNavigator
    Range nextEnd;   // KVNextParagraphEndNavigator
};

TEST_F(KVTextNavigatorsTest, ParagraphMovesGoToParagraphStartsAndEnds) {
    // "abc\r" {0, 4}, "def\r" {4, 8}, "ghi" {8, 11}.
    Fill("abc\rdef\rghi");
    const ParagraphCase cases[] = {
        {1, {0, 0}, {4, 4}, {3, 3}},
        {3, {0, 0}, {4, 4}, {7, 7}},
        {4, {0, 0}, {8, 8}, {7, 7}},
        {6, {4, 4}, {8, 8}, {7, 7}},
        // From the last paragraph the next-paragraph move ends at the end of the text.
        {9, {8, 8}, {11, 11}, {11, 11}},
    };
    for (const ParagraphCase& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.previous, Run<KVPreviousParagraphNavigator>(c.from));
        EXPECT_EQ(c.next, Run<KVNextParagraphNavigator>(c.from));
        EXPECT_EQ(c.nextEnd, Run<KVNextParagraphEndNavigator>(c.from));
    }
}

TEST_F(KVTextNavigatorsTest, ParagraphMovesRefuseToLeaveTheText) {
    Fill("abc\rdef");
    EXPECT_EQ(Range(0, 0), Run<KVPreviousParagraphNavigator>(0));
    EXPECT_FALSE(mHandled);
    EXPECT_EQ(Range(7, 7), Run<KVNextParagraphEndNavigator>(7));
    EXPECT_FALSE(mHandled);
    // From a paragraph's end (start) the extension reaches the next (previous) paragraph.
    EXPECT_EQ(Range(2, 3), Run<KVNextParagraphEndSelectionExtender>(2));
    EXPECT_TRUE(mHandled);
    EXPECT_EQ(Range(3, 7), Run<KVNextParagraphEndSelectionExtender>(3));
    EXPECT_EQ(Range(4, 5), Run<KVPreviousParagraphSelectionExtender>(5));
    EXPECT_EQ(Range(0, 4), Run<KVPreviousParagraphSelectionExtender>(4));
}

TEST_F(KVTextNavigatorsTest, LineAndDocumentMoves) {
    Fill("abc def\rghi");
    EXPECT_EQ(Range(0, 0), Run<KVLineStartNavigator>(5));
    EXPECT_EQ(Range(7, 7), Run<KVLineEndNavigator>(5));
    EXPECT_EQ(Range(0, 0), Run<KVDocStartNavigator>(5));
    EXPECT_EQ(Range(11, 11), Run<KVDocEndNavigator>(5));
    EXPECT_EQ(Range(9, 11), Run<KVEndOfLineSelectionExtender>(9));
    EXPECT_EQ(Range(8, 9), Run<KVStartOfLineSelectionExtender>(9));
}

// In a paragraph that wraps, the line moves stop at the laid-out line, not at the paragraph.
TEST_F(KVTextNavigatorsTest, LineMovesFollowTheLaidOutLines) {
    Fill("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    mTextObject->SetViewRect({0, 0, 60, 300});
    const int end = Run<KVLineEndNavigator>(1).start;
    ASSERT_GT(end, 1);
    ASSERT_LT(end, mTextObject->GetTextSize());
    EXPECT_EQ(u' ', mTextObject->GetCharacterAt(end));
    const int start = Run<KVLineStartNavigator>(end + 3).start;
    EXPECT_EQ(end + 1, start);
    EXPECT_EQ(Range(start, start), Run<KVLineStartNavigator>(start + 2));
    // The extender keeps its anchor and stops at the same line end.
    const int secondEnd = Run<KVLineEndNavigator>(start + 2).start;
    EXPECT_LT(secondEnd, mTextObject->GetTextSize());
    EXPECT_EQ(Range(start + 2, secondEnd), Run<KVEndOfLineSelectionExtender>(start + 2));
    EXPECT_EQ(start + 2, Anchor());
}

TEST_F(KVTextNavigatorsTest, AHandlerWithoutAPaneDoesNothing) {
    Fill("abc");
    EXPECT_FALSE(KVDocEndNavigator(nullptr).HandleKey());
    EXPECT_FALSE(KMDocScroller(nullptr, 6).HandleKey());
    FTTestPane empty(nullptr);
    EXPECT_FALSE(KVNextWordStartNavigator(&empty).HandleKey());
}

class KVPageNavigatorsTest : public KVTextNavigatorsTest {
protected:
    // Sixty short paragraphs behind a pane 60 points high.
    void SetUp() override {
        KVTextNavigatorsTest::SetUp();
        std::string lines;
        for (int i = 0; i < 60; ++i) lines += "line\r";
        FolioTesting::InsertText(mTextObject->GetEngineRef(), lines);
        // The text is shown on the pane's surface, as a view shows it: the drawing brackets of the
        // moves then keep its scroll position.
        mPaneObject = std::make_unique<FTTestPane>(mTextObject.get(), KVGenericRect<int>{0, 0, 100, 60});
        mPaneObject->AttachPaintSurface();
    }
    int Top(int offset) { return mTextObject->GetCharacterRect(KVRangeSpec(offset)).y; }
};

TEST_F(KVPageNavigatorsTest, PreviousPageAtTheTopGoesToTheStart) {
    EXPECT_EQ(Range(0, 0), Run<KVPreviousPageNavigator>(12));
    EXPECT_TRUE(mHandled);
    EXPECT_TRUE(mPaneObject->verticalScrolls.empty());
}

TEST_F(KVPageNavigatorsTest, NextPageAtTheBottomGoesToTheEnd) {
    mTextObject->ScrollByVerbs(0, 6);
    EXPECT_EQ(Range(300, 300), Run<KVNextPageNavigator>(290));
    EXPECT_TRUE(mPaneObject->verticalScrolls.empty());
}

TEST_F(KVPageNavigatorsTest, APageStepScrollsAndKeepsTheCaretInTheVisibleText) {
    // The caret two characters into the third "line\r" paragraph.
    const int caretTop = Top(12);
    const Range moved = Run<KVNextPageNavigator>(12);
    ASSERT_EQ(std::vector<int>{3}, mPaneObject->verticalScrolls);
    ASSERT_GT(mTextObject->GetScrollPosition().y, 0);
    const Range visible = mTextObject->GetVisibleRange();
    EXPECT_GE(moved.start, visible.start);
    EXPECT_LE(moved.start, visible.end);
    // The caret moved down by one visible height, at the same place in its line.
    EXPECT_EQ(caretTop + 60 - mTextObject->GetScrollPosition().y, Top(moved.start)) << moved.start;
    EXPECT_EQ(2, moved.start % 5);
    // And back: the extender keeps the anchor.
    const Range extended = Run<KVPreviousPageSelectionExtender>(moved.start);
    EXPECT_EQ(moved.start, extended.end);
    EXPECT_LT(extended.start, moved.start);
}

TEST_F(KVPageNavigatorsTest, TheDocumentScrollerOnlyScrolls) {
    mTextObject->SetSelection(KVRangeSpec(12), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(KMDocScroller(mPaneObject.get(), 6).HandleKey());
    EXPECT_EQ(mTextObject->GetMaxScrollPosition().y, mTextObject->GetScrollPosition().y);
    EXPECT_EQ(Range(12, 12), mTextObject->GetSelection());
}

TEST_F(KVTextNavigatorsTest, TheEngineMovesAndExtendsByCharactersAndLines) {
    Fill("abc\rdef\rghi");
    mTextObject->SetSelection(KVRangeSpec(1), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(KVFolioKeyHandler(mPaneObject.get(), KVKeyEvent(KVKey(KVKey::kRightArrow))).HandleKey());
    EXPECT_EQ(Range(2, 2), mTextObject->GetSelection());
    EXPECT_TRUE(
        KVFolioKeyHandler(mPaneObject.get(), KVKeyEvent(false, false, true, 0, KVKey(KVKey::kDownArrow)))
            .HandleKey());
    EXPECT_EQ(Range(2, 6), mTextObject->GetSelection());
    EXPECT_FALSE(KVFolioKeyHandler(nullptr, KVKeyEvent(KVKey(KVKey::kRightArrow))).HandleKey());
}

}  // namespace

namespace {

// Keys through the pane's factory, as the display runs them.
class KVNavigationKeysThroughThePaneTest : public KVTextNavigatorsTest {
protected:
    void SetUp() override {
        KVTextNavigatorsTest::SetUp();
        mPaneObject->SetKeyHandlerFactory(
            std::make_unique<KVKeyHandlerFactory>(std::make_unique<KMNavigationKeyHandlerFactory>()));
        Fill("one two three\rfour");
    }
    bool Press(std::int32_t key, bool command, bool option, bool shift) {
        const KVKeyEvent event(command, option, shift, 0, KVKey(key));
        return mPaneObject->GetKeyHandlerFactory()->CreateKeyHandler(mPaneObject.get(), event)->HandleKey();
    }
    Range PressAt(int caret, std::int32_t key, bool command, bool option) {
        mTextObject->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kHidden);
        Press(key, command, option, false);
        return mTextObject->GetSelection();
    }
    FolioTesting::FTBoolPreferencesScope mPreferences;
};

TEST_F(KVNavigationKeysThroughThePaneTest, CommandRightGoesToTheNextWordOrTheLineEnd) {
    EXPECT_EQ(Range(8, 8), PressAt(5, KVKey::kRightArrow, true, false));
    mPreferences.Set(KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord, false);
    EXPECT_EQ(Range(13, 13), PressAt(5, KVKey::kRightArrow, true, false));
    EXPECT_EQ(Range(7, 7), PressAt(5, KVKey::kRightArrow, false, true));
}

TEST_F(KVNavigationKeysThroughThePaneTest, WithoutMimicWordHomeEndAndPagesOnlyScroll) {
    mPreferences.Set(KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord, false);
    mTextObject->SetSelection(KVRangeSpec(5), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(Press(KVKey::kEnd, false, false, false));
    EXPECT_TRUE(Press(KVKey::kPageUp, false, false, false));
    EXPECT_TRUE(Press(KVKey::kHome, false, false, false));
    EXPECT_EQ((std::vector<int>{6, 4, 5}), mPaneObject->verticalScrolls);
    EXPECT_EQ(Range(5, 5), mTextObject->GetSelection());
    // Command+Home does nothing at all.
    EXPECT_FALSE(Press(KVKey::kHome, true, false, false));
    EXPECT_EQ(3u, mPaneObject->verticalScrolls.size());
}

TEST_F(KVNavigationKeysThroughThePaneTest, CharacterKeysAreTypedThroughTheText) {
    mTextObject->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    const KVKeyEvent event(KVKey(U'x', 0));
    EXPECT_TRUE(mPaneObject->GetKeyHandlerFactory()->CreateKeyHandler(mPaneObject.get(), event)->HandleKey());
    EXPECT_EQ(u'x', mTextObject->GetCharacterAt(0));
}

}  // namespace
