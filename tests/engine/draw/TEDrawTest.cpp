/*
 * Runs the text drawing pass over hand-made line records and checks the answered offset and what
 * reaches the procedures hung on the document, its style and its paragraph. Those procedures are
 * plain functions without a test pointer, so they append to one shared record that SetUp empties.
 * A test sets the text first and the lines after it, then draws through a clip shape and compares
 * the record with literal values. Later tests go through the neighbouring entry points in the same
 * way: page decorations, numbered lines, document ranges, container rectangles and activation.
 */
#include "engine/draw/TEDraw.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

// What the spied procedures saw.
struct DrawnSegment {
    // Identifies the segment in the expectations: with the four-line text the values are 0, 5, 10
    // and 15.
    std::int64_t textOffset = 0;
    // Taken from the procedure's own argument, not from the segment, so it shows what was handed
    // over for drawing: 4 for "AAAA" and its break.
    std::int64_t count = 0;
    // Follows from the line's bottom and descent: a line from 10 to 20 with descent 2 gives 18.
    std::int64_t baseline = 0;
    // The mode the segment was given, which can differ from the one the test asked for:
    // kDrawLineByLine arrives as kDrawDirectNoPages.
    std::int64_t mode = 0;
    // Sampled during the call, because the attribute is clear again once the pass has returned.
    bool drawingPages = false;
    // Lets a whole vector of segments be compared in one expectation.
    friend bool operator==(const DrawnSegment&, const DrawnSegment&) = default;
};

// Keeps just the verb and the rectangle; page, target and offset are dropped because no test here
// compares them.
struct EraseCall {
    // Needed to tell the painting of an area from the other calls the same hook receives;
    // PaintedRects filters on it.
    std::int64_t verb = 0;
    Rect bounds{};
};

// One call of the page decoration hook, with the origin copied by value so that it outlives the
// call.
struct PageCall {
    std::int64_t page = 0;
    Point origin{};
    std::int64_t mode = 0;
};

// Each procedure has its own list. Order is kept within a list but not between two lists, so a
// test can't tell from it whether a caret call came before a segment.
struct Spy {
    std::vector<DrawnSegment> drawn;
    std::vector<EraseCall> erased;
    std::vector<std::int64_t> caretVerbs;
    std::vector<std::int64_t> blockBrackets;
    std::vector<PageCall> pages;
    std::vector<std::int64_t> invisibles;
    // Left and right edge of the space a tab leader has to fill.
    std::vector<std::pair<std::int64_t, std::int64_t>> tabs;
};

// The record is built on first use and then lives for the whole run, so anything one test leaves
// in it would be seen by the next without the reset in SetUp.
Spy& TheSpy() {
    static Spy spy;
    return spy;
}

// The line state arrives as an untyped pointer and the cast is unchecked: it relies on the drawing
// pass handing over a SegmentDraw. The drawing attribute is read here, while the pass is still
// running.
void SpyDraw(Document* doc, RunWalker*, const char16_t*, std::int64_t count, const float*, void* lineState) {
    const auto* segment = static_cast<const SegmentDraw*>(lineState);
    TheSpy().drawn.push_back({segment->textOffset, count, segment->baseline, segment->mode,
                              (doc->attributes & kAttrDrawingPages) != 0});
}

// A null rectangle is recorded as an all-zero one, so the two can't be told apart in the record.
void SpyErase(Document*, std::int64_t, const Rect* rect, void*, const Point*, std::int64_t verb, void*) {
    TheSpy().erased.push_back({verb, rect ? *rect : Rect{}});
}

// Answers 0 whatever the verb and leaves the document alone; the tests look just at the sequence
// of verbs.
std::int16_t SpyCaret(Document*, SelectionPoint*, std::int64_t verb) {
    TheSpy().caretVerbs.push_back(verb);
    return 0;
}

void SpyBlockBracket(Document*, TextBlock*, std::int64_t verb) {
    TheSpy().blockBrackets.push_back(verb);
}

// The origin is read through the pointer at once, so this hook needs a real point with each call.
void SpyPage(Document*, const Rect*, std::int64_t, std::int64_t page, const Point* origin, std::int64_t mode,
             std::int64_t) {
    TheSpy().pages.push_back({page, *origin, mode});
}

void SpyInvisibles(Document*, RunWalker*, const char16_t*, std::int64_t, const float*, void* lineState) {
    TheSpy().invisibles.push_back(static_cast<const SegmentDraw*>(lineState)->textOffset);
}

void SpyTab(Document*, RunWalker*, const void*, void* lineState) {
    const auto* segment = static_cast<const SegmentDraw*>(lineState);
    TheSpy().tabs.emplace_back(segment->tabLeft, segment->tabRight);
}

// A line of a single segment is both the first and the last segment of its line. The laid-out flag
// makes the pass take the record as it stands instead of computing it from the text.
constexpr std::uint16_t kOneSegmentLine = kLineFirstSegment | kLineLastSegment | kLineLaidOut;

// Takes top and bottom before the flags and left and right after them, so most lines need just the
// vertical pair. The fixed descent of 2 puts the baseline 2 above the bottom: Line(5, 10, 20)
// draws at 18.
LineRecord Line(std::int64_t offset, std::int64_t top, std::int64_t bottom,
                std::uint16_t flags = kOneSegmentLine, std::int64_t left = 0, std::int64_t right = 200) {
    LineRecord line;
    // Line offsets are 16 bits wide, so a larger offset would be cut off silently; the texts here
    // are at most 19 units long.
    line.offset = static_cast<std::uint16_t>(offset);
    line.descent = 2;
    line.flags = flags;
    // Rect takes top, left, bottom, right, which is not the order of this function's parameters.
    line.rect = Rect{top, left, bottom, right};
    return line;
}

// Gives each test a document with a page 100 high and 200 wide, drawing enabled, and the spies in
// place of the real procedures.
class DrawTest : public TextFixture {
protected:
    // The base fixture goes first because the steps after it work on its document.
    void SetUp() override {
        TextFixture::SetUp();
        TheSpy() = Spy{};
        // The hand-made lines count as laid out under the current system direction, so that the
        // drawing pass's direction check does not lay them out again.
        CheckSystemDirection(Doc());
        {
            // The inner block ends the lock on the style records before the document is used
            // further. Just record 0 gets the spy, so the tests rely on their text using that
            // style.
            MemoryLock styles(Doc()->styles);
            styles.As<StyleRecord>()[0].procs.draw = &SpyDraw;
        }
        {
            MemoryLock paragraphs(Doc()->paragraphs);
            paragraphs.As<ParagraphRecord>()[0].procs.tabDraw = &SpyTab;
        }
        Doc()->hooks.eraseProc = &SpyErase;
        Doc()->hooks.caretProc = &SpyCaret;
        Doc()->hooks.blockDrawBracketProc = &SpyBlockBracket;
        Doc()->hooks.drawPageProc = &SpyPage;
        Doc()->hooks.drawInvisiblesProc = &SpyInvisibles;
        // Drawing has to be enabled here: without this bit a pass still answers its offset but
        // calls neither the draw nor the erase procedure.
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        // Page and visible area are the same rectangle, so in most tests the clip alone decides
        // what is in sight.
        SetArea(Doc()->pageArea, Rect{0, 0, 100, 200});
        SetArea(Doc()->visibleArea, Rect{0, 0, 100, 200});
        // Made once without a rectangle; Draw and the tests that bypass it give it one before use.
        mClip = NewShape(Memory(), nullptr);
    }
    // The clip comes from the fixture's memory, so it has to go before the base class takes that
    // down.
    void TearDown() override {
        DisposeShape(mClip);
        TextFixture::TearDown();
    }

    // SetShapeRect wants a pointer; taking a reference lets callers pass a temporary rectangle.
    static void SetArea(Shape shape, const Rect& rect) { SetShapeRect(shape, &rect); }

    // Four paragraphs "AAAA", "BBBB", "CCCC", "DDDD", one 10-unit line each.
    void FourLines() {
        // Each paragraph but the last is four letters and a break, so the lines start at 0, 5, 10
        // and 15 and the text is 4 * 4 + 3 = 19 units long.
        SetText(u"AAAA\rBBBB\rCCCC\rDDDD");
        // The last line lacks the paragraph-end flag because no break follows "DDDD".
        SetLines({Line(0, 0, 10, kOneSegmentLine | kLineEndsParagraph),
                  Line(5, 10, 20, kOneSegmentLine | kLineEndsParagraph),
                  Line(10, 20, 30, kOneSegmentLine | kLineEndsParagraph), Line(15, 30, 40)});
    }

    // Sets the clip and draws without an offset point. An end of -1 stands for the end of the
    // text, and the answer is the offset where the pass stopped.
    std::int64_t Draw(std::int64_t begin, std::int64_t end, const Rect& clip, std::int64_t mode,
                      bool endFlag = false) {
        SetArea(mClip, clip);
        return DrawText(Doc(), nullptr, begin, end, mClip, nullptr, mode, endFlag);
    }

    std::vector<std::int64_t> DrawnOffsets() const {
        std::vector<std::int64_t> offsets;
        for (const DrawnSegment& s : TheSpy().drawn) offsets.push_back(s.textOffset);
        return offsets;
    }

    // Reduces the erase calls to the areas really painted, in call order, leaving out the other
    // verbs.
    std::vector<Rect> PaintedRects() const {
        std::vector<Rect> rects;
        for (const EraseCall& call : TheSpy().erased)
            if (call.verb == kErasePaintArea) rects.push_back(call.bounds);
        return rects;
    }

    // Owned by the fixture from SetUp to TearDown; each Draw overwrites its rectangle.
    Shape mClip = nullptr;
};

TEST_F(DrawTest, EveryLineIsDrawnWithoutItsFinalBreak) {
    FourLines();
    EXPECT_EQ(19, Draw(0, -1, {0, 0, 100, 200}, kDrawDirect));
    // The first three segments hold five units each, but the count is 4 because the break is left
    // out. Baselines are each line's bottom less the descent of 2.
    const std::vector<DrawnSegment> expected{{0, 4, 8, kDrawDirect, false},
                                             {5, 4, 18, kDrawDirect, false},
                                             {10, 4, 28, kDrawDirect, false},
                                             {15, 4, 38, kDrawDirect, false}};
    EXPECT_EQ(expected, TheSpy().drawn);
}

TEST_F(DrawTest, ModeZeroLaysOutOnlyAndAnswersTheLength) {
    FourLines();
    // Uses a full clip, so the empty lists come from the mode and not from lines being out of
    // sight. The caret isn't touched either.
    EXPECT_EQ(19, Draw(0, -1, {0, 0, 100, 200}, kDrawLayoutOnly));
    EXPECT_TRUE(TheSpy().drawn.empty());
    EXPECT_TRUE(TheSpy().erased.empty());
    EXPECT_TRUE(TheSpy().caretVerbs.empty());
}

TEST_F(DrawTest, NothingIsDrawnWhileDrawingIsNotEnabled) {
    FourLines();
    // Takes back the bit SetUp set. The mode and the end flag would otherwise lead to erasing and
    // drawing, while the answer stays 19.
    Doc()->attributes2 &= ~kAttr2ExternalDrawing;
    EXPECT_EQ(19, Draw(0, -1, {0, 0, 100, 200}, kDrawLineByLine, true));
    EXPECT_TRUE(TheSpy().drawn.empty());
    EXPECT_TRUE(TheSpy().erased.empty());
}

TEST_F(DrawTest, HiddenSegmentsAreNotDrawn) {
    SetText(u"AAAABBBB");
    // Two segments of one line, side by side from 0 to 40 and 40 to 80; the second is hidden, so
    // offset 4 must not turn up.
    SetLines({Line(0, 0, 10, kLineFirstSegment | kLineLaidOut, 0, 40),
              Line(4, 0, 10, kLineLastSegment | kLineHidden | kLineLaidOut, 40, 80)});
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_EQ(std::vector<std::int64_t>{0}, DrawnOffsets());
}

// The answer is the start of the first line that does not fit inside the clip (never the start
// of the next block), so that printing continues exactly where the page ended.
TEST_F(DrawTest, StopsAtTheFirstLineThatDoesNotFitTheClip) {
    FourLines();
    // A clip bottom of 25 cuts the third line, which runs from 20 to 30: it is drawn, making three
    // lines, but the answer is its start, 10, so the next pass draws it again in full. At 10 the
    // second line merely touches the clip and isn't drawn, and the answer is 5.
    const struct {
        std::int64_t clipBottom;
        std::int64_t stop;
        std::int64_t linesDrawn;
    } cases[] = {{10, 5, 1}, {20, 10, 2}, {25, 10, 3}, {30, 15, 3}, {40, 19, 4}};
    for (const auto& c : cases) {
        TheSpy().drawn.clear();
        EXPECT_EQ(c.stop, Draw(0, -1, {0, 0, c.clipBottom, 200}, kDrawDirect)) << c.clipBottom;
        EXPECT_EQ(c.linesDrawn, static_cast<std::int64_t>(TheSpy().drawn.size())) << c.clipBottom;
    }
}

// A line right of a narrow clip (a cue or a transition indented past a narrow window at a high
// zoom) is out of sight; where the pages stack down the lines below it are still drawn, and the
// pass stops at it only where the pages stand side by side. It ended every pass before, so a
// window scrolled past such a line showed no text at all.
TEST_F(DrawTest, ALineRightOfTheClipEndsThePassOnlyWherePagesStandSideBySide) {
    SetText(u"AAAA\rBBBB\rCCCC\rDDDD");
    SetLines({Line(0, 0, 10, kOneSegmentLine | kLineEndsParagraph),
              Line(5, 10, 20, kOneSegmentLine | kLineEndsParagraph, 150, 190),
              Line(10, 20, 30, kOneSegmentLine | kLineEndsParagraph), Line(15, 30, 40)});
    // The clip ends at 100 and the second line starts at 150. In the first two cases the pass
    // skips offset 5 and runs on to 19; with pages side by side it ends there and answers 5.
    const struct {
        std::uint32_t pages;
        std::vector<std::int64_t> drawn;
        std::int64_t stop;
    } cases[] = {{0, {0, 10, 15}, 19}, {kPagesRepeatDown, {0, 10, 15}, 19}, {kPagesRepeatRight, {0}, 5}};
    for (const auto& c : cases) {
        // Both repeat bits are cleared before the case's own is set, so that no case inherits the
        // one before.
        Doc()->docInfo.flags = (Doc()->docInfo.flags & ~(kPagesRepeatDown | kPagesRepeatRight)) | c.pages;
        TheSpy().drawn.clear();
        EXPECT_EQ(c.stop, Draw(0, -1, {0, 0, 100, 100}, kDrawDirect)) << c.pages;
        EXPECT_EQ(c.drawn, DrawnOffsets()) << c.pages;
    }
}

TEST_F(DrawTest, DrawingFromTheMiddleStartsAtTheLineHoldingTheBegin) {
    FourLines();
    // Offset 11 lies inside the line that starts at 10, and that line is drawn whole, from 10 and
    // not from 11.
    EXPECT_EQ(19, Draw(11, -1, {20, 0, 40, 200}, kDrawDirect));
    EXPECT_EQ((std::vector<std::int64_t>{10, 15}), DrawnOffsets());
}

TEST_F(DrawTest, TheEndOffsetEndsTheDrawing) {
    FourLines();
    // The end is exclusive: the line starting at 10 isn't drawn.
    Draw(0, 10, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_EQ((std::vector<std::int64_t>{0, 5}), DrawnOffsets());
}

// A line taller than the clip that starts a pass is drawn on its own and the pass moves on.
TEST_F(DrawTest, ALineTallerThanTheClipStillMakesProgress) {
    SetText(u"AAAA\rBBBB");
    SetLines({Line(0, 0, 150, kOneSegmentLine | kLineEndsParagraph), Line(5, 150, 160)});
    // The line is 150 high and the clip 100. The answer has to be 5 and not 0, or a caller that
    // goes on from the answer would ask for the same line for ever.
    EXPECT_EQ(5, Draw(0, -1, {0, 0, 100, 200}, kDrawDirect));
    EXPECT_EQ(std::vector<std::int64_t>{0}, DrawnOffsets());
    // Goes on from the first answer with a clip that begins where the tall line ended; 9 is the
    // length of the text.
    EXPECT_EQ(9, Draw(5, -1, {150, 0, 250, 200}, kDrawDirect));
}

TEST_F(DrawTest, PageAreasBetweenAndBelowTheLinesArePainted) {
    SetText(u"AAAA\rBBBB");
    SetLines({Line(0, 5, 15, kOneSegmentLine | kLineEndsParagraph), Line(5, 20, 30)});
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    const std::vector<Rect> expected{{0, 0, 5, 200}, {15, 0, 20, 200}, {30, 0, 100, 200}};
    EXPECT_EQ(expected, PaintedRects());
}

// A clip low in the text draws the lines it meets and stops where it did, but walks no line above
// it: of the page above, only the part between the last line above and the first line it meets
// is painted. A small repaint walked every line of the block above it, painting each gap the clip
// then threw away.
TEST_F(DrawTest, AClipLowInTheTextPassesOverTheLinesAboveIt) {
    SetText(u"AAAA\rBBBB\rCCCC\rDDDD");
    SetLines({Line(0, 5, 15, kOneSegmentLine | kLineEndsParagraph),
              Line(5, 20, 30, kOneSegmentLine | kLineEndsParagraph),
              Line(10, 35, 45, kOneSegmentLine | kLineEndsParagraph), Line(15, 50, 60)});
    // The clip from 22 to 40 meets the lines at 20 to 30 and 35 to 45. The second doesn't fit, so
    // the answer is its start, 10. Painted areas are whole gaps, not cut to the clip, so 60 to 100
    // is still expected. The clip from 31 to 34 lies between two lines: nothing is drawn, and the
    // answer is the start of the line below it.
    const struct {
        std::int64_t top;
        std::int64_t bottom;
        std::vector<std::int64_t> drawn;
        std::int64_t stop;
        std::vector<Rect> painted;
    } cases[] = {
        {0,
         100,
         {0, 5, 10, 15},
         19,
         {{0, 0, 5, 200}, {15, 0, 20, 200}, {30, 0, 35, 200}, {45, 0, 50, 200}, {60, 0, 100, 200}}},
        {22, 40, {5, 10}, 10, {{15, 0, 20, 200}, {30, 0, 35, 200}, {45, 0, 50, 200}, {60, 0, 100, 200}}},
        {31, 34, {}, 10, {{30, 0, 35, 200}, {45, 0, 100, 200}}},
        {52, 100, {15}, 19, {{45, 0, 50, 200}, {60, 0, 100, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.top << " to " << c.bottom);
        // Both lists are compared in full, so what the case before recorded has to go first.
        TheSpy().drawn.clear();
        TheSpy().erased.clear();
        EXPECT_EQ(c.stop, Draw(0, -1, {c.top, 0, c.bottom, 200}, kDrawDirect));
        EXPECT_EQ(c.drawn, DrawnOffsets());
        EXPECT_EQ(c.painted, PaintedRects());
    }
}

TEST_F(DrawTest, ModesThatLeaveThePagesPaintNothingAroundTheLines) {
    SetText(u"AAAA\rBBBB");
    SetLines({Line(0, 5, 15, kOneSegmentLine | kLineEndsParagraph), Line(5, 20, 30)});
    // The same lines as in the painting test, where kDrawDirect gives three areas, so an empty
    // result here is due to the mode.
    for (std::int64_t mode : {kDrawDirectNoPages, kDrawDirectNoPages2, kDrawBracketedNoPages}) {
        TheSpy().erased.clear();
        Draw(0, -1, {0, 0, 100, 200}, mode);
        EXPECT_TRUE(PaintedRects().empty()) << mode;
    }
    // While printing, even kDrawDirect, which otherwise paints the page, leaves the surroundings
    // alone.
    Doc()->attributes |= kAttrPrinting;
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_TRUE(PaintedRects().empty());
}

TEST_F(DrawTest, LineByLineModesFillEachLineAndSetTheDrawingAttribute) {
    FourLines();
    Draw(0, -1, {0, 0, 100, 200}, kDrawLineByLine);
    ASSERT_EQ(4u, TheSpy().drawn.size());
    // The requested mode is replaced on the way down: segments are drawn in a mode that paints no
    // pages.
    EXPECT_EQ(kDrawDirectNoPages, TheSpy().drawn[0].mode);
    EXPECT_TRUE(TheSpy().drawn[0].drawingPages);
    // Set while the segments were drawn, and clear again after the pass.
    EXPECT_EQ(0, Doc()->attributes & kAttrDrawingPages);
}

TEST_F(DrawTest, BracketedModesCallTheBlockBracketAround) {
    FourLines();
    // Besides the bracket calls, each case checks the mode that reaches the segments: a bracketed
    // mode arrives as its counterpart without brackets, such as kDrawBracketedNoPages as
    // kDrawDirectNoPages.
    const struct {
        std::int64_t mode;
        std::vector<std::int64_t> brackets;
        std::int64_t drawnMode;
    } cases[] = {{kDrawDirect, {}, kDrawDirect},
                 {kDrawBracketed, {kBracketOpen, kBracketClose}, kDrawDirect},
                 {kDrawBracketedNoPages, {kBracketOpen, kBracketClose}, kDrawDirectNoPages},
                 {kDrawBracketedNoPages2, {kBracketOpen, kBracketClose}, kDrawDirectNoPages2}};
    for (const auto& c : cases) {
        TheSpy() = Spy{};
        Draw(0, -1, {0, 0, 100, 200}, c.mode);
        EXPECT_EQ(c.brackets, TheSpy().blockBrackets) << c.mode;
        // Stops the test here if nothing was drawn, since the next line reads the first element.
        ASSERT_FALSE(TheSpy().drawn.empty());
        EXPECT_EQ(c.drawnMode, TheSpy().drawn[0].mode) << c.mode;
    }
}

TEST_F(DrawTest, AnEmptyDocumentPaintsItsPagesAndShowsTheCaret) {
    SetText(u"");
    // Even an empty text has one line record, which gives the caret a place to stand.
    SetLines({Line(0, 0, 10)});
    EXPECT_EQ(0, Draw(0, -1, {0, 0, 100, 200}, kDrawLineByLine, true));
    const std::vector<Rect> painted = PaintedRects();
    ASSERT_FALSE(painted.empty());
    // The whole page is painted first, not just the part around the line.
    EXPECT_EQ((Rect{0, 0, 100, 200}), painted.front());
    ASSERT_FALSE(TheSpy().caretVerbs.empty());
    EXPECT_EQ(kCaretShowIfHidden, TheSpy().caretVerbs.back());
}

TEST_F(DrawTest, TheCaretIsHiddenFirstAndShownAgainWithTheEndFlag) {
    FourLines();
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect, true);
    EXPECT_EQ((std::vector<std::int64_t>{kCaretHideIfShown, kCaretShowIfHidden}), TheSpy().caretVerbs);
    TheSpy().caretVerbs.clear();
    // With the range from 2 to 6 selected there is no caret, so neither verb may be sent although
    // the end flag is set.
    SetSelectionRanges({{2, 6}});
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect, true);
    EXPECT_TRUE(TheSpy().caretVerbs.empty());
}

TEST_F(DrawTest, InvisiblesAreDrawnOnlyWhenAskedAndNotWhilePrinting) {
    FourLines();
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_TRUE(TheSpy().invisibles.empty());
    // The spy was in place during the first pass too, so its empty list shows that this attribute
    // is what brings the calls.
    Doc()->attributes |= kAttrInvisibles;
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_EQ((std::vector<std::int64_t>{0, 5, 10, 15}), TheSpy().invisibles);
    TheSpy().invisibles.clear();
    // Added on top of the invisibles attribute, which stays set: printing wins over it.
    Doc()->attributes |= kAttrPrinting;
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_TRUE(TheSpy().invisibles.empty());
}

TEST_F(DrawTest, ATabSegmentGetsItsLeaderSpaceToTheNextSegment) {
    SetText(u"AB\tCD");
    // "AB" and the tab end at 30 and the next segment starts at 72, so the leader has to fill 30
    // to 72. The second segment starts at offset 3, after the tab.
    SetLines({Line(0, 0, 10, kLineFirstSegment | kLineEndsAtTab | kLineLaidOut, 0, 30),
              Line(3, 0, 10, kLineLastSegment | kLineLaidOut, 72, 92)});
    Draw(0, -1, {0, 0, 100, 200}, kDrawDirect);
    EXPECT_EQ((std::vector<std::pair<std::int64_t, std::int64_t>>{{30, 72}}), TheSpy().tabs);
    // The tab itself is a control character at the segment's end: not drawn.
    ASSERT_EQ(2u, TheSpy().drawn.size());
    EXPECT_EQ(2, TheSpy().drawn[0].count);
}

// The style's font is told installed to a run's drawing only while the line's own install of it
// is the port's last: not for a run in a hook's style, nor after a drawing that installed
// another font.
TEST_F(DrawTest, ARunIsToldItsFontIsInstalledOnlyWhileTheLinesInstallStands) {
    // Each run's offset and whether it was told its font is installed.
    using Seen = std::pair<std::int64_t, bool>;
    // Static because the draw procedure below is a lambda without captures, as a plain function
    // pointer requires, and can reach just variables of static storage. They keep their values
    // between runs of the test, hence the clear below.
    static std::vector<Seen> seen;
    // A value of -1 matches no run's offset, so no other font is installed.
    static std::int64_t installsAt = -1;  // the run whose drawing installs another font
    seen.clear();
    {
        MemoryLock styles(Doc()->styles);
        StyleRecord& style = styles.As<StyleRecord>()[0];
        style.procs.installFont = &InstallStyleFont;
        // Replaces the spy that SetUp installed, since this test needs the fontInstalled flag and
        // has to act in the middle of a line.
        style.procs.draw = [](Document* doc, RunWalker*, const char16_t*, std::int64_t, const float*,
                              void* lineState) {
            const auto* segment = static_cast<const SegmentDraw*>(lineState);
            // Recorded before the other font is installed below, so a run's entry shows the state
            // it was given and not the one it leaves behind.
            seen.emplace_back(segment->textOffset, segment->fontInstalled);
            if (segment->textOffset == installsAt) {
                StyleRecord other{};
                PortInstallFont(doc, &other, nullptr);
            }
        };
    }
    // The second paragraph in a hook's colour.
    Doc()->hooks.drawStyleProc = [](Document*, RunWalker*, std::int64_t textOffset, std::int64_t,
                                    StyleRecord* drawn) {
        // Offsets 5 to 9 are the second paragraph with its break. Answering false leaves other
        // runs in their own style.
        if (textOffset < 5 || textOffset >= 10) return false;
        drawn->textColor = Color{0xFFFF, 0, 0};
        return true;
    };
    // "AAAA" as two segments, then one line for each paragraph after.
    SetText(u"AAAA\rBBBB\rCCCC\rDDDD");
    // The first line has two segments, so the run at 2 can show what the drawing of the run at 0
    // did to the port within the same line.
    SetLines({Line(0, 0, 10, kLineFirstSegment | kLineLaidOut, 0, 20),
              Line(2, 0, 10, kLineLastSegment | kLineLaidOut | kLineEndsParagraph, 20, 200),
              Line(5, 10, 20, kOneSegmentLine | kLineEndsParagraph),
              Line(10, 20, 30, kOneSegmentLine | kLineEndsParagraph), Line(15, 30, 40)});
    // When the run at 0 installs another font, the run at 2 is told false. The run at 10 is told
    // true again because its line makes an install of its own. The run at 5 is false in both
    // cases, being in the hook's style.
    const struct {
        const char* label;
        std::int64_t installsAt;
        std::vector<Seen> seen;
    } cases[] = {
        {"nothing installed between", -1, {{0, true}, {2, true}, {5, false}, {10, true}, {15, true}}},
        {"a run's drawing installed another font",
         0,
         {{0, true}, {2, false}, {5, false}, {10, true}, {15, true}}},
    };
    for (const auto& c : cases) {
        seen.clear();
        installsAt = c.installsAt;
        Draw(0, -1, Rect{0, 0, 100, 200}, kDrawDirect);
        EXPECT_EQ(seen, c.seen) << c.label;
    }
    Doc()->hooks.drawStyleProc = detail::kNoOp;
}

TEST_F(DrawTest, TheDocumentIsLeftAsItWasFound) {
    FourLines();
    const Point origin{3, 4};
    // Differs from the origin passed in, so a pass that failed to put the old value back would
    // show.
    Doc()->visualOrigin = Point{7, 9};
    const PortRecord port = Doc()->port;
    SetArea(mClip, Rect{0, 0, 100, 200});
    // Called directly because the Draw helper passes no offset point.
    DrawText(Doc(), nullptr, 0, -1, mClip, &origin, kDrawLineByLine, false);
    EXPECT_EQ((Point{7, 9}), Doc()->visualOrigin);
    EXPECT_EQ(port.context, Doc()->port.context);
    EXPECT_EQ(0, Doc()->attributes & kAttrDrawingPages);
    // The offset point moved the drawing: baseline 8 - 7 + 3.
    ASSERT_FALSE(TheSpy().drawn.empty());
    EXPECT_EQ(4, TheSpy().drawn[0].baseline);
}

TEST_F(DrawTest, PageDecorationsAreCalledForEveryPageInTheClipAndTheFirstBeyond) {
    FourLines();
    Doc()->docInfo.flags |= kPagesRepeatDown;
    // Pages are 100 high, so with the gap each starts 110 below the one before.
    Doc()->docInfo.verticalGap = 10;
    SetArea(mClip, Rect{0, 0, 250, 200});
    DrawPageDecorations(Doc(), nullptr, nullptr, mClip, kDrawPreferred, nullptr);
    // Tops are at 0, 110, 220 and 330 and the clip ends at 250: three pages meet it and the fourth
    // is the first one beyond.
    ASSERT_EQ(4u, TheSpy().pages.size());
    for (std::size_t i = 0; i < 4; ++i) {
        // Repeating pages are numbered from 1 in this hook.
        EXPECT_EQ(static_cast<std::int64_t>(i) + 1, TheSpy().pages[i].page);
        EXPECT_EQ(static_cast<std::int64_t>(i) * 110, TheSpy().pages[i].origin.v);
        // The preferred mode is settled before the hook is called, here as kDrawLineByLine.
        EXPECT_EQ(kDrawLineByLine, TheSpy().pages[i].mode);
    }
}

TEST_F(DrawTest, PageDecorationsWithoutRepeatingPagesAreOneCall) {
    FourLines();
    // Asks for the decorations as part of the next DrawRange, which takes the request back, as the
    // last check shows.
    Doc()->attributes2 |= kAttr2PageDecorations;
    SetArea(mClip, Rect{0, 0, 100, 200});
    DrawRange(Doc(), nullptr, 0, -1, mClip, nullptr, kDrawDirect, false);
    ASSERT_EQ(1u, TheSpy().pages.size());
    // Without repeating pages the hook gets page 0 rather than 1.
    EXPECT_EQ(0, TheSpy().pages[0].page);
    EXPECT_EQ(0, Doc()->attributes2 & kAttr2PageDecorations);
}

TEST_F(DrawTest, PagesOnlyModePaintsThePagesInsteadOfDecorating) {
    FourLines();
    SetArea(mClip, Rect{0, 0, 100, 200});
    DrawPageDecorations(Doc(), nullptr, nullptr, mClip, kDrawPagesOnly, nullptr);
    EXPECT_TRUE(TheSpy().pages.empty());
    // The page goes through the erase procedure as one full rectangle, and the decoration hook
    // isn't called.
    EXPECT_EQ(std::vector<Rect>{(Rect{0, 0, 100, 200})}, PaintedRects());
}

TEST_F(DrawTest, PageDecorationsNeedADrawingModeAndDrawingEnabled) {
    FourLines();
    SetArea(mClip, Rect{0, 0, 100, 200});
    // The two conditions are tried one at a time: first drawing is enabled but the mode only lays
    // out, then the mode draws but drawing is disabled.
    DrawPageDecorations(Doc(), nullptr, nullptr, mClip, kDrawLayoutOnly, nullptr);
    Doc()->attributes2 &= ~kAttr2ExternalDrawing;
    DrawPageDecorations(Doc(), nullptr, nullptr, mClip, kDrawDirect, nullptr);
    EXPECT_TRUE(TheSpy().pages.empty());
}

TEST_F(DrawTest, DrawLineRangeDrawsTheNumberedLines) {
    FourLines();
    // Lines are counted from 0 and both ends are included, so 1 to 2 are the lines at offsets 5
    // and 10.
    EXPECT_EQ(19, DrawLineRange(DocRef(), 1, 2, nullptr, nullptr, nullptr, nullptr, kDrawDirect));
    EXPECT_EQ((std::vector<std::int64_t>{5, 10}), DrawnOffsets());
}

TEST_F(DrawTest, DrawDocumentRangeUsesTheGivenVisibleAreaAndPutsItBack) {
    FourLines();
    Shape visible = NewShape(Memory(), nullptr);
    const Rect top{0, 0, 20, 200};
    SetShapeRect(visible, &top);
    // Kept so that the test can tell after the drawing that the document has its own area back and
    // not the one passed in.
    const MemoryRef own = Doc()->visibleArea;
    EXPECT_EQ(
        10, DrawDocumentRange(DocRef(), OffsetRange{0, -1}, nullptr, nullptr, visible, nullptr, kDrawDirect));
    EXPECT_EQ((std::vector<std::int64_t>{0, 5}), DrawnOffsets());
    EXPECT_EQ(own, Doc()->visibleArea);
    // Without drawing enabled the request only lays out.
    TheSpy().drawn.clear();
    Doc()->attributes2 &= ~kAttr2ExternalDrawing;
    DrawDocumentRange(DocRef(), OffsetRange{0, -1}, nullptr, nullptr, visible, nullptr, kDrawDirect);
    EXPECT_TRUE(TheSpy().drawn.empty());
    DisposeShape(visible);
}

TEST_F(DrawTest, ContainersRepeatDownThePages) {
    Doc()->docInfo.flags |= kPagesRepeatDown;
    Doc()->docInfo.verticalGap = 10;
    Rect rect{};
    // Containers are counted from 0: number 2 starts at 2 * (100 + 10) = 220.
    ASSERT_TRUE(ContainerRect(Doc(), 2, &rect));
    EXPECT_EQ((Rect{220, 0, 320, 200}), rect);
    Doc()->docInfo.flags &= ~kPagesRepeatDown;
    // Without repeating, number 2 still succeeds and gets the rectangle of the page itself.
    ASSERT_TRUE(ContainerRect(Doc(), 2, &rect));
    EXPECT_EQ((Rect{0, 0, 100, 200}), rect);
}

// Activation redraws blinking runs unless the document is inactive with a stale first point; the
// layout bits 0x03 do not make a document inactive (before, an estimated-layout text never blinked).
TEST_F(DrawTest, ActivationRedrawsBlinkingRunsOfActiveDocumentsOnly) {
    FourLines();
    {
        MemoryLock styles(Doc()->styles);
        // Style 0 is the one that carries the draw spy, so a redraw of the blinking text shows up
        // in the record.
        styles.As<StyleRecord>()[0].SetSlot(kSlotBlinking, 1);
    }
    {
        MemoryLock points(Doc()->selection);
        // The stale point stays set for both halves of the test, so the inactive attribute is the
        // one thing that changes the outcome.
        points.As<SelectionPoint>()[0].flags |= kPointStale;
    }
    Doc()->attributes |= 0x03;
    DefaultActivate(Doc(), 1);
    EXPECT_FALSE(TheSpy().drawn.empty());

    TheSpy().drawn.clear();
    Doc()->attributes |= kAttrInactive;
    DefaultActivate(Doc(), 1);
    EXPECT_TRUE(TheSpy().drawn.empty());
}

}  // namespace
}  // namespace TextEngine::Testing
