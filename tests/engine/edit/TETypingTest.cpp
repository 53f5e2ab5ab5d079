/*
 * Checks how typed and inserted units enter a document: where they land, which style they take,
 * how they are divided over text blocks and what is laid out or drawn. Tests fill the fixture's
 * document, place a caret or selection, then insert through TypeCharacters at the caret,
 * InsertIntoBlock at a given offset, or InsertInPieces for a chain of pieces. Results are read
 * back as text, caret, run styles, block lengths and recorded hook calls. A test that lowers
 * largestBlock does so before it inserts, because the limit governs the cutting.
 */
#include "engine/edit/detail/TEEditing.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

class TypingTest : public EditFixture {
protected:
    void TypeAtCaret(const std::u16string& units, std::int64_t drawMode = kDrawLayoutOnly) {
        TypeCharacters(Doc(), nullptr, units.data(), 0, static_cast<std::int64_t>(units.size()), drawMode);
    }
    // A bold style whose runs start at 3 over "aaabbb".
    std::int64_t PutWithBoldTail() {
        Put(u"aaabbb");
        StyleRecord bold = BaseStyle();
        bold.SetSlot(kSlotBold, 1);
        const std::int64_t index = AddTestStyle(bold);
        StartStyleRun(3, index);
        RecountUses();
        return index;
    }
};

TEST_F(TypingTest, TypedUnitsGoInAtTheCaretWhichMovesAfterThem) {
    Put(u"ad");
    SetSelectionRanges({}, 1);
    const std::int64_t changes = Doc()->changeCount;
    TypeAtCaret(u"bc");
    EXPECT_EQ(Text(), u"abcd");
    EXPECT_EQ(Caret(), 3);
    // Two units typed in one call count as one change, not one for each unit.
    EXPECT_EQ(Doc()->changeCount, changes + 1);
}

TEST_F(TypingTest, TypingWithADrawModeLaysTheLineOutAndRedrawsIt) {
    Put(u"abc");
    SetSelectionRanges({}, 3);
    SpyOnHooks();
    TypeAtCaret(u"d", kDrawPreferred);
    EXPECT_GT(Spy().layoutCalls, 0);
    EXPECT_FALSE(Spy().drawnModes.empty());
    // Clearing the spy lets the zero below speak for the second call alone.
    Spy() = EditSpy{};
    TypeAtCaret(u"e", kDrawLayoutOnly);
    EXPECT_EQ(Spy().layoutCalls, 0);
    EXPECT_EQ(Text(), u"abcde");
}

struct DrawCall {
    std::int64_t textOffset;
    std::int64_t count;
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

// The draw procedure is a plain function pointer and cannot capture a test's variables, so the
// calls collect in this shared list. A test must clear it before the step it measures.
std::vector<DrawCall>& DrawCalls() {
    static std::vector<DrawCall> calls;
    return calls;
}

void RecordDraw(Document*, RunWalker*, const char16_t*, std::int64_t count, const float*, void* lineState) {
    DrawCalls().push_back({static_cast<SegmentDraw*>(lineState)->textOffset, count});
}

TEST_F(TypingTest, WhileDrawingOneTypedUnitIsDrawnInPlace) {
    SetRecordCount(Doc()->pageArea, 2);
    {
        MemoryLock area(Doc()->pageArea);
        area.As<Rect>()[0] = area.As<Rect>()[1] = Rect{0, 0, 1000, 1000};
    }
    Put(u"abc");
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    {
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()[0].procs.draw = &RecordDraw;
    }
    // Draws the whole text once before the list is cleared, so the expectation sees just what
    // typing draws.
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawLineByLine, false);
    SetSelectionRanges({}, 3);
    DrawCalls().clear();
    TypeAtCaret(u"d", kDrawPreferred);
    // Only the new unit is drawn: offset 3, count 1. Redrawing the whole line would have given
    // offset 0 and count 4.
    EXPECT_EQ(DrawCalls(), (std::vector<DrawCall>{{3, 1}}));
    EXPECT_EQ(Text(), u"abcd");
    Doc()->attributes2 &= ~kAttr2ExternalDrawing;
}

TEST_F(TypingTest, TypingOverASelectionDeletesItFirst) {
    Put(u"abcdef");
    SetSelectionRanges({{1, 5}});
    // Removing [1, 5) leaves "af", then X goes in at 1, which gives "aXf" with the caret at 2.
    TypeAtCaret(u"X");
    EXPECT_EQ(Text(), u"aXf");
    EXPECT_EQ(Caret(), 2);
    EXPECT_EQ(Doc()->selectionRangeCount, 0);
}

TEST_F(TypingTest, NothingHappensForNoUnits) {
    Put(u"ab");
    const std::int64_t changes = Doc()->changeCount;
    // Either condition alone stops the call: a valid pointer with no units, then a null pointer
    // with a length of 3.
    TypeCharacters(Doc(), nullptr, u"x", 0, 0, kDrawPreferred);
    TypeCharacters(Doc(), nullptr, nullptr, 0, 3, kDrawPreferred);
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(Doc()->changeCount, changes);
}

TEST_F(TypingTest, UnitsTakeTheStyleOfTheRunBeforeThemOrTheFirstRunAtZero) {
    const std::int64_t bold = PutWithBoldTail();
    // With no pending style the inserted unit must get its style from a neighbouring run.
    Doc()->currentStyleIndex = -1;
    struct Case {
        std::int64_t at;
        std::int64_t expected;
    };
    // Offset 3 is the boundary where bold begins, and the unit takes style 0 from the run before
    // it. At 0 nothing comes before, so the first run supplies the style.
    const Case cases[] = {{3, 0}, {0, 0}};
    for (const Case& c : cases) {
        InsertIntoBlock(Doc(), u"x", 1, c.at, nullptr, kInsertBulk);
        EXPECT_EQ(StyleOf(c.at), c.expected) << "at " << c.at;
    }
    EXPECT_EQ(StyleOf(Doc()->textLength - 1), bold);
    ExpectRunsConsistent();
}

TEST_F(TypingTest, APendingInsertionStyleGoesToTheTypedUnits) {
    const std::int64_t bold = PutWithBoldTail();
    SetSelectionRanges({}, 1);
    Doc()->currentStyleIndex = bold;
    TypeAtCaret(u"xy");
    EXPECT_EQ(Text(), u"axyaabbb");
    EXPECT_EQ(StyleOf(0), 0);
    EXPECT_EQ(StyleOf(1), bold);
    EXPECT_EQ(StyleOf(2), bold);
    // The pending style covers just the typed units: the plain run is split around them and
    // resumes at 3.
    EXPECT_EQ(StyleOf(3), 0);
    ExpectRunsConsistent();
}

TEST_F(TypingTest, RunsAndUsesStayConsistentOverInsertionsAtRunBoundaries) {
    // Each offset applies to the text as already grown, whose length goes 6, 8, 10, 12 and ends at
    // 14.
    const std::int64_t at[] = {0, 3, 6, 1};
    PutWithBoldTail();
    for (std::int64_t offset : at) {
        SetSelectionRanges({}, offset);
        Doc()->currentStyleIndex = (offset % 2 == 0) ? 0 : 1;
        TypeAtCaret(u"zz");
        ExpectRunsConsistent();
    }
    EXPECT_EQ(Doc()->textLength, 14);
}

TEST_F(TypingTest, PlaceholderUnitsAreStoredOnlyAsAPair) {
    Put(u"ab");
    const char16_t code = static_cast<char16_t>(Globals()->placeholderCode);
    // A lone placeholder unit is dropped and the length stays 2; the pair call below stores both
    // units.
    InsertIntoBlock(Doc(), &code, 1, 1, nullptr, kInsertTyped);
    EXPECT_EQ(Doc()->textLength, 2);
    InsertPlaceholderPair(Doc(), 1, PlaceholderRedraw::kNo);
    EXPECT_EQ(Text(), (std::u16string{u'a', code, code, u'b'}));
}

TEST_F(TypingTest, ManyTypedUnitsBalanceTheBlocks) {
    Globals()->largestBlock = 128;
    SetSelectionRanges({}, 0);
    for (int i = 0; i < 30; ++i) TypeAtCaret(u"0123456789");
    EXPECT_EQ(Doc()->textLength, 300);
    EXPECT_GT(BlockLengths().size(), 1u);
    for (std::int64_t length : BlockLengths()) EXPECT_LE(length, 128);
    EXPECT_EQ(Caret(), 300);
}

TEST_F(TypingTest, ALongTypedRunIsCutIntoBlockSizedPieces) {
    Globals()->largestBlock = 64;
    SpyOnHooks();
    const std::u16string text(150, u'k');
    Type(text);
    EXPECT_EQ(Text(), text);
    // One offset change is reported for each piece: 150 units with a limit of 64 make 64, 64 and
    // 22.
    EXPECT_EQ(Spy().offsetDeltas, (std::vector<std::int64_t>{64, 64, 22}));
}

TEST_F(TypingTest, ARunLongerThanABlockIsNeverStoredInOneBlock) {
    Globals()->largestBlock = 32;
    const std::u16string text(100, u'r');
    InsertIntoBlock(Doc(), text.data(), 100, 0, nullptr, kInsertBulk);
    EXPECT_EQ(Text(), text);
    for (std::int64_t length : BlockLengths()) EXPECT_LE(length, 32);
}

TEST_F(TypingTest, PiecesAfterThePreviousKeepTheUnitsInOrder) {
    Globals()->largestBlock = 16;
    Put(u"ab");
    SpyOnHooks();
    std::u16string run;
    for (int i = 0; i < 40; ++i) run += static_cast<char16_t>(u'A' + i % 26);
    // Each piece must start where the previous one ended, here at 1, 17 and 33. Inserting them all
    // at 1 would put the last piece first.
    const std::int64_t first =
        InsertInPieces(Doc(), run.data(), 40, 1, NextPiece::kAfterPrevious, nullptr, kInsertBulk);
    EXPECT_EQ(Text(), u"a" + run + u"b");
    EXPECT_EQ(Spy().offsetDeltas, (std::vector<std::int64_t>{16, 16, 8}));
    EXPECT_LE(first, 1);
}

TEST_F(TypingTest, PiecesAtTheCaretGoWhereTheCaretMoved) {
    Globals()->largestBlock = 16;
    Put(u"ab");
    SetSelectionRanges({}, 1);
    std::u16string run;
    for (int i = 0; i < 40; ++i) run += static_cast<char16_t>(u'a' + i % 26);
    // This mode follows the caret, so the caret is set to 1 beforehand. Each typed piece moves it
    // on, and it ends at 1 + 40 = 41.
    InsertInPieces(Doc(), run.data(), 40, 1, NextPiece::kAtCaret, nullptr, kInsertTyped);
    EXPECT_EQ(Text(), u"a" + run + u"b");
    EXPECT_EQ(Caret(), 41);
}

TEST_F(TypingTest, NoPiecesAnswerTheOffset) {
    Put(u"abc");
    EXPECT_EQ(InsertInPieces(Doc(), u"x", 0, 2, NextPiece::kAfterPrevious, nullptr, kInsertBulk), 2);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(TypingTest, InsertionOffsetsAreClampedToTheText) {
    Put(u"abc");
    // An offset of -40 becomes 0 and 400 becomes the end of the text. The negative count after
    // them inserts nothing and answers the offset it was given.
    InsertIntoBlock(Doc(), u"<", 1, -40, nullptr, kInsertBulk);
    InsertIntoBlock(Doc(), u">", 1, 400, nullptr, kInsertBulk);
    EXPECT_EQ(InsertIntoBlock(Doc(), u"?", -2, 1, nullptr, kInsertBulk), 1);
    EXPECT_EQ(Text(), u"<abc>");
}

}  // namespace
}  // namespace TextEngine::Testing
