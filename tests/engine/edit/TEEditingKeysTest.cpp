// Backspace, forward delete and the arrow keys on laid-out text of the fixed-width fixture.

#include "engine/edit/TEEditingKeys.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TESelection.h"
#include "tests/engine/support/TEPointerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Sends single key codes to HandleEditingKey on a small document and checks the text, caret or
// selection they leave. A test writes its text, places the caret or a range, sends keys and then
// compares offsets, which count UTF-16 units and not characters. The document is shared by the
// steps of a test, so the table-driven tests empty it after each case. The vertical tests build on
// the same helpers but start from three short paragraphs.
constexpr char16_t kBackspace = 8;
constexpr char16_t kLeft = 0x1C;
constexpr char16_t kRight = 0x1D;
constexpr char16_t kUp = 0x1E;
constexpr char16_t kDown = 0x1F;
constexpr char16_t kForwardDelete = 0x7F;

// The units are a at 0, e at 1, the mark at 2 and b at 3, so offset 2 lies inside a character and
// the text ends at 4.
const std::u16string kAccented = u"ae\u0301b";  // "e" and its combining mark are one character

class EditingKeysTest : public PointerFixture {
protected:
    // The last argument is 0 here; the test of a drawn deletion needs 1 and so calls the handler
    // directly.
    void Key(char16_t key, std::int64_t modifiers = 0) { HandleEditingKey(Doc(), &key, 0, modifiers, 0); }

    // The anchor is the end that stays put when an arrow extends the selection. It is written
    // after SetSelection so that the value given here is the one the key finds.
    void Select(std::int64_t start, std::int64_t end, std::int64_t anchor) {
        SetSelection(Doc(), start, end, 0, SelectionRedraw::kNo);
        Doc()->selectionAnchor = anchor;
    }
};

TEST_F(EditingKeysTest, TheSixKeyCodesAreEditingKeys) {
    for (char16_t key : {kBackspace, kLeft, kRight, kUp, kDown, kForwardDelete})
        EXPECT_EQ(IsEditingKey(Globals(), key), 1) << int{key};
    // The zero is spelled char16_t{0} because the braced list must have one element type for the
    // loop to compile.
    for (char16_t other : {u'a', u'\r', u'\t', char16_t{0}}) EXPECT_EQ(IsEditingKey(Globals(), other), 0);
}

TEST_F(EditingKeysTest, DeletionKeysRemoveWholeCharacters) {
    struct Case {
        const char* what;
        char16_t key;
        std::int64_t caret;
        std::u16string text;
        std::int64_t caretAfter;
    };
    // In the first case the caret at 3 stands just after the mark: backspace takes units 2 and 1,
    // leaving "ab" with the caret at 1.
    const std::vector<Case> cases{
        {"backspace after a combining mark removes both units", kBackspace, 3, u"ab", 1},
        {"forward delete before a letter with its mark removes both", kForwardDelete, 1, u"ab", 1},
        {"backspace at the start does nothing", kBackspace, 0, kAccented, 0},
        {"forward delete at the end does nothing", kForwardDelete, 4, kAccented, 4},
        {"backspace removes one plain character", kBackspace, 4, u"ae\u0301", 3},
    };
    for (const Case& c : cases) {
        Write(kAccented);
        SetSelection(Doc(), c.caret, c.caret, 0, SelectionRedraw::kNo);
        Key(c.key);
        EXPECT_EQ(Text(), c.text) << c.what;
        EXPECT_EQ(Caret(), c.caretAfter) << c.what;
        // Selecting everything and deleting it empties the document, so the next case's Write
        // starts from no text.
        SetSelection(Doc(), 0, Doc()->textLength, 0, SelectionRedraw::kNo);
        Key(kBackspace);
    }
}

TEST_F(EditingKeysTest, ADrawnDeletionRedrawsTheChangedLinesLineByLine) {
    Write(u"abc");
    SetSelection(Doc(), 2, 2, 0, SelectionRedraw::kNo);
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    SpyOnHooks();
    const char16_t key = kBackspace;
    HandleEditingKey(Doc(), &key, 0, 0, 1);
    EXPECT_EQ(Text(), u"ac");
    // Looks for mode 5 anywhere among the recorded modes, so other drawing calls before or after
    // it do not matter.
    EXPECT_NE(std::find(Spy().drawnModes.begin(), Spy().drawnModes.end(), 5), Spy().drawnModes.end());
}

TEST_F(EditingKeysTest, DeletionKeysRemoveTheSelectedRange) {
    Write(u"abcdef");
    // Units 1 to 3 go and the caret lands at 1. The "e" after the range must survive: with a range
    // selected, the key deletes no further character.
    Select(1, 4, 1);
    Key(kForwardDelete);
    EXPECT_EQ(Text(), u"aef");
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{1, 1}}));
}

TEST_F(EditingKeysTest, BackspaceOnAHiddenCharacterDoesNothingWhileHiddenTextIsHidden) {
    Write(u"abc");
    StyleRecord hidden = BaseStyle();
    // Slot numbers count from 1 while the array counts from 0, hence the minus one.
    hidden.styleValues[kSlotHidden - 1] = 1;
    StartStyleRun(1, AddTestStyle(hidden));
    // Going back to style 0 at offset 2 limits the hidden run to "b", the character right before
    // the caret.
    StartStyleRun(2, 0);
    RecountUses();
    Doc()->attributes |= kAttrHideHidden;
    SetSelection(Doc(), 2, 2, 0, SelectionRedraw::kNo);
    Key(kBackspace);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(EditingKeysTest, HorizontalArrowsStepOverWholeCharacters) {
    Write(kAccented);
    SetSelection(Doc(), 3, 3, 0, SelectionRedraw::kNo);
    Key(kLeft);
    EXPECT_EQ(Caret(), 1) << "left from after the mark lands before the letter it belongs to";
    Key(kRight);
    EXPECT_EQ(Caret(), 3);
    Key(kRight);
    // The first of these two presses goes from 3 to 4; the second has nowhere to go.
    Key(kRight);
    EXPECT_EQ(Caret(), 4) << "right at the end stays";
    SetSelection(Doc(), 0, 0, 0, SelectionRedraw::kNo);
    Key(kLeft);
    EXPECT_EQ(Caret(), 0) << "left at the start stays";
}

TEST_F(EditingKeysTest, ArrowsAtTheTextEdges) {
    struct Case {
        const char* what;
        char16_t key;
        std::int64_t modifiers;
        OffsetRange selection;
        std::int64_t anchor;
        std::vector<OffsetRange> after;
    };
    // The anchor decides which end an extending arrow moves. With {0, 3} and the anchor at 0, the
    // moving end is 3, and left steps over the mark and its letter to 1, giving {0, 1}. With the
    // anchor at 3 the moving end is already at 0, so nothing changes.
    const std::vector<Case> cases{
        {"left at 0 collapses a selection to 0", kLeft, 0, {0, 3}, 0, {{0, 0}}},
        {"shift-left at 0 with the anchor elsewhere does nothing", kLeft, kKeyExtend, {0, 3}, 3, {{0, 3}}},
        {"shift-left at 0 with the anchor there shrinks the selection by a character",
         kLeft,
         kKeyExtend,
         {0, 3},
         0,
         {{0, 1}}},
        {"right at the end collapses a selection to the end", kRight, 0, {2, 4}, 2, {{4, 4}}},
        {"shift-right at the end with the anchor before it does nothing",
         kRight,
         kKeyExtend,
         {2, 4},
         2,
         {{2, 4}}},
        {"shift-right extends from the caret", kRight, kKeyExtend, {1, 1}, 1, {{1, 3}}},
    };
    for (const Case& c : cases) {
        Write(kAccented);
        Select(c.selection.start, c.selection.end, c.anchor);
        Key(c.key, c.modifiers);
        EXPECT_EQ(Selection(), c.after) << c.what;
        SetSelection(Doc(), 0, Doc()->textLength, 0, SelectionRedraw::kNo);
        Key(kBackspace);
    }
}

// Three paragraphs, one line each: "abcde" at 0, "fghij" at 10, "klm" at 20.
class VerticalArrowsTest : public EditingKeysTest {
protected:
    void SetUp() override {
        EditingKeysTest::SetUp();
        // In text offsets the lines start at 0, 6 and 12, each break counting as one unit, and the
        // text ends at 15.
        Write(u"abcde\rfghij\rklm");
    }
};

TEST_F(VerticalArrowsTest, UpAndDownKeepTheHorizontalPosition) {
    SetSelection(Doc(), 2, 2, 0, SelectionRedraw::kNo);
    Key(kDown);
    // Column 2 of the second line is 6 + 2 = 8; on the third line it is 12 + 2 = 14.
    EXPECT_EQ(Caret(), 8);
    Key(kDown);
    EXPECT_EQ(Caret(), 14);
    Key(kDown);
    EXPECT_EQ(Caret(), 14) << "down on the last line stays on it";
    Key(kUp);
    Key(kUp);
    EXPECT_EQ(Caret(), 2);
    Key(kUp);
    EXPECT_EQ(Caret(), 2) << "up on the first line stays on it";
}

// Before, a zoomed text took the caret's x in points for a window x and landed left of it.
TEST_F(VerticalArrowsTest, UpAndDownKeepTheHorizontalPositionWhenZoomed) {
    for (const std::int64_t factor : {std::int64_t{0x00020001}, std::int64_t{0x00040003}}) {
        SCOPED_TRACE(factor);
        Doc()->scaling.factor = factor;
        SetSelection(Doc(), 4, 4, 0, SelectionRedraw::kNo);
        Key(kDown);
        EXPECT_EQ(Caret(), 10);
        Key(kDown, kKeyExtend);
        // The caret was in column 4, but "klm" has only three units, so the moving end stops at
        // the text end, 15, while 10 stays as the anchor.
        EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{10, 15}}));
        SetSelection(Doc(), 14, 14, 0, SelectionRedraw::kNo);
        Key(kUp);
        EXPECT_EQ(Caret(), 8);
    }
}

TEST_F(VerticalArrowsTest, ShiftDownOnTheLastLineExtendsToItsEnd) {
    SetSelection(Doc(), 13, 13, 0, SelectionRedraw::kNo);
    // Without the extend modifier, down on the last line leaves the caret where it is; with it,
    // the selection grows from 13 to 15.
    Key(kDown, kKeyExtend);
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{13, 15}}));
}

TEST_F(VerticalArrowsTest, ShiftDownExtendsFromTheAnchor) {
    SetSelection(Doc(), 2, 2, 0, SelectionRedraw::kNo);
    Key(kDown, kKeyExtend);
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{2, 8}}));
}

TEST_F(VerticalArrowsTest, ArrowsCrossTextBlocks) {
    // The limit must be lowered before the text is written again, since SetUp wrote it under the
    // earlier limit.
    Globals()->largestBlock = 8;
    Write(u"abcde\rfghij\rklm");
    // With a single block the moves below would cross no block boundary and the test would prove
    // nothing.
    ASSERT_GT(BlockLengths().size(), 1u);
    SetSelection(Doc(), 1, 1, 0, SelectionRedraw::kNo);
    Key(kDown);
    Key(kDown);
    EXPECT_EQ(Caret(), 13);
    Key(kUp);
    EXPECT_EQ(Caret(), 7);
    SetSelection(Doc(), 5, 5, 0, SelectionRedraw::kNo);
    // The first press steps over the break at 5 to the next line's start at 6; five more reach 11,
    // just before the second break.
    for (int i = 0; i < 6; ++i) Key(kRight);
    EXPECT_EQ(Caret(), 11);
}

}  // namespace
}  // namespace TextEngine::Testing
