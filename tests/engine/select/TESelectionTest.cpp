/*
 * Sets, extends, invalidates and paints selections over a 31-unit text, then checks the ranges,
 * the flags of their points and the recorded drawing events. A selection is a list of point pairs
 * in the document's memory; a caret is a range count of 0 with its offset still readable as
 * Range(0). Setting leaves the points stale, and UpdateHighlightRegion locates them, clears that
 * flag and rebuilds the region. CurrentRange hands out a pointer into the locked list, so its
 * callers unlock the memory afterwards.
 */
#include "engine/select/TESelection.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEBlockTestDocument.h"
#include "tests/engine/support/TESelectionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Words with their trailing spaces are 0..6, 6..12, 12..18, 18..22, 22..27 and 27..31; the
// expected ranges below follow from these.
constexpr char16_t kText[] = u"hello world again and more text";  // 31 units

class SelectionTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        SetText(kText);
    }
};

// ---- Setting -------------------------------------------------------------------------------

struct SetCase {
    const char* name;
    std::int64_t caret;  // the insertion offset before the call
    std::int64_t start;
    std::int64_t end;
    std::int64_t flags;
    std::int64_t ranges;  // range count after
    OffsetRange expected;
};

TEST_F(SelectionTest, SetSelectionClampsWidensAndMakesCarets) {
    // An offset of -1 stands for the insertion offset. Together with kUnitExtend that end stays
    // exact while the other is widened: from caret 2 to 8 gives 2, not 0, and 12, the end of
    // "world ". Without it both ends widen, so 8..13 becomes 6..18. The text has one style, so a
    // style run is the whole of it.
    const SetCase cases[] = {
        {"equal ends", 0, 5, 5, 0, 0, {5, 5}},
        {"a range", 0, 3, 8, 0, 1, {3, 8}},
        {"reversed ends", 0, 8, 3, 0, 1, {3, 8}},
        {"clamped", 0, -5, 999, 0, 1, {0, 31}},
        {"insertion offset", 7, -1, -1, 0, 0, {7, 7}},
        {"extend keeps -1 exact", 2, -1, -1, kUnitExtend | kUnitWords, 0, {2, 2}},
        {"extend keeps the start", 2, -1, 8, kUnitExtend | kUnitWords, 1, {2, 12}},
        {"word round a caret", 0, 2, 2, kUnitWords, 1, {0, 6}},
        {"words widen both ends", 0, 8, 13, kUnitWords, 1, {6, 18}},
        {"style runs give the whole text", 0, 4, 4, kUnitStyleRuns, 1, {0, 31}},
    };
    for (const SetCase& c : cases) {
        // Each case starts from a caret of its own, so that neither a range nor an insertion
        // offset carries over from the case before.
        SetSelectionRanges({}, c.caret);
        SetSelection(Doc(), c.start, c.end, c.flags, SelectionRedraw::kNo);
        EXPECT_EQ(GetSelectionRangeCount(Doc()), c.ranges) << c.name;
        EXPECT_EQ(Range(0), c.expected) << c.name;
    }
}

TEST_F(SelectionTest, WordsWithoutTrailingSpacesUnderAttribute0x1000) {
    Doc()->attributes |= kAttrKeepTrailingSpaces;
    SetSelection(Doc(), 2, 2, kUnitWords, SelectionRedraw::kNo);
    // With the attribute set, the word stops before its trailing space: 0..5, where the table
    // above gets 0..6 for the same offset.
    EXPECT_EQ(Range(0), (OffsetRange{0, 5}));
}

TEST_F(SelectionTest, AWordSelectionMarksUnitPointsAndAPlainOneDoesNot) {
    SetSelection(Doc(), 7, 7, kUnitWords, SelectionRedraw::kNo);
    std::vector<SelectionPoint> points = Points();
    ASSERT_EQ(points.size(), 2u);
    for (const SelectionPoint& p : points) {
        EXPECT_EQ(p.flags & kPointUnitSelection, kPointUnitSelection);
        EXPECT_EQ(p.flags & kPointStale, kPointStale);
        // Both points, not just the first, hold the start of the unit they were widened from, here
        // 6 for "world ".
        EXPECT_EQ(p.unitStart, 6);
    }
    SetSelection(Doc(), 7, 9, 0, SelectionRedraw::kNo);
    // Compared with the whole flag value, so that a unit flag left over from the word selection
    // before would fail the test.
    for (const SelectionPoint& p : Points()) EXPECT_EQ(p.flags, kPointStale);
}

TEST_F(SelectionTest, AddingRangesKeepsTheEarlierOnesAndBoundsSpanThemAll) {
    SetSelection(Doc(), 2, 4, 0, SelectionRedraw::kNo);
    // Ranges stay in the order in which they were added, not sorted by offset. The bounds
    // therefore have to look at each range: 25 comes from the second, not the last.
    SetSelection(Doc(), 20, 25, kUnitAddRange, SelectionRedraw::kNo);
    SetSelection(Doc(), 8, 12, kUnitAddRange, SelectionRedraw::kNo);
    EXPECT_EQ(GetSelectionRangeCount(DocRef()), 3);
    EXPECT_EQ(Range(0), (OffsetRange{2, 4}));
    EXPECT_EQ(Range(1), (OffsetRange{20, 25}));
    EXPECT_EQ(Range(2), (OffsetRange{8, 12}));
    std::int64_t first = -1;
    std::int64_t last = -1;
    GetSelectionBounds(DocRef(), &first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 25);
    // The current range is the one added last. The pointer leads into the selection memory, which
    // stays locked until the UnlockMemory below.
    SelectionPoint* current = CurrentRange(Doc());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->offset, 8);
    UnlockMemory(Doc()->selection);
}

TEST_F(SelectionTest, TheAnchorFollowsTheStartUnlessAnchoredRangesRemain) {
    SetSelection(Doc(), 10, 15, 0, SelectionRedraw::kNo);
    EXPECT_EQ(Doc()->selectionAnchor, 10);
    // An anchored range keeps the anchor at 10 even though it starts at 3. An anchored caret has
    // no other end to hold on to, so the anchor follows it to 4.
    SetSelection(Doc(), 3, 15, kUnitAnchored, SelectionRedraw::kNo);
    EXPECT_EQ(Doc()->selectionAnchor, 10);
    SetSelection(Doc(), 4, 4, kUnitAnchored, SelectionRedraw::kNo);
    EXPECT_EQ(Doc()->selectionAnchor, 4);
}

// ---- Extending -----------------------------------------------------------------------------

struct ExtendCase {
    const char* name;
    OffsetRange before;  // equal ends: a caret
    std::int64_t anchor;
    std::int64_t amount;
    std::int64_t flags;
    OffsetRange after;
};

TEST_F(SelectionTest, ExtendSelectionMovesTheRightEnd) {
    // Without kUnitAnchored the sign picks the end: negative moves the start back, positive moves
    // the end on. With it, the end away from the anchor moves, whatever the sign: anchor 10 is the
    // start, so 15 goes to 14; anchor 15 is the end, so 10 goes to 12. Results are clamped to the
    // text, 1 - 9 to 0 and 29 + 9 to 31.
    const ExtendCase cases[] = {
        {"start back", {10, 15}, 10, -1, 0, {9, 15}},
        {"end forward", {10, 15}, 10, 2, 0, {10, 17}},
        {"anchored end back", {10, 15}, 10, -1, kUnitAnchored, {10, 14}},
        {"anchored start forward", {10, 15}, 15, 2, kUnitAnchored, {12, 15}},
        {"caret forward", {10, 10}, 0, 3, 0, {10, 13}},
        {"caret back", {10, 10}, 0, -2, 0, {8, 10}},
        {"clamped at the start", {1, 5}, 1, -9, 0, {0, 5}},
        {"clamped at the end", {25, 29}, 25, 9, 0, {25, 31}},
    };
    for (const ExtendCase& c : cases) {
        if (c.before.start == c.before.end)
            SetSelectionRanges({}, c.before.start);
        else
            SetSelectionRanges({c.before});
        Doc()->selectionAnchor = c.anchor;
        ExtendSelection(Doc(), c.amount, c.flags, SelectionRedraw::kNo);
        EXPECT_EQ(Range(0), c.after) << c.name;
        // The caret is suppressed just for the duration of the call; a bit left set would keep it
        // from being drawn afterwards.
        EXPECT_EQ(Doc()->attributes2 & kAttr2CaretSuppressed, 0) << c.name;
    }
}

TEST_F(SelectionTest, ExtendingSuppressesTheCaretForTheCall) {
    SetSelectionRanges({}, 4);
    Doc()->attributes |= kAttrCaretShown;
    ExtendSelection(Doc(), 2, 0, SelectionRedraw::kYes);
    EXPECT_EQ(Range(0), (OffsetRange{4, 6}));
    // The fake caret procedure, like the port's, does nothing while the caret is suppressed.
    EXPECT_EQ(Recorder().caretErases, 0);
    EXPECT_EQ(Doc()->attributes & kAttrCaretShown, kAttrCaretShown);
}

TEST_F(SelectionTest, SetCaretOffsetClampsAndPaintsNothing) {
    SetSelectionRanges({{3, 9}});
    // Any nonzero value will do: the cache holds a result for the old caret and must be reset when
    // the caret moves.
    Doc()->caretCache = 77;
    SetCaretOffset(DocRef(), 500);
    EXPECT_EQ(GetSelectionRangeCount(Doc()), 0);
    EXPECT_EQ(Range(0), (OffsetRange{31, 31}));
    EXPECT_EQ(Points()[0].flags & kPointStale, kPointStale);
    EXPECT_EQ(Doc()->caretCache, 0);
    // The range 3..9 is replaced without being unpainted, so a caller who needs the screen to
    // follow has to redraw.
    EXPECT_TRUE(Recorder().events.empty());
}

// ---- Units ---------------------------------------------------------------------------------

TEST_F(SelectionTest, UnitBoundsAtChoosesTheFirstUnitAndIgnoresRunsBesideOthers) {
    StyleRecord other = BaseStyle();
    other.pointSize = 0x00180000;
    StartStyleRun(12, AddTestStyle(other));
    struct Case {
        std::int64_t flags;
        std::int64_t offset;
        OffsetRange expected;
    };
    // Style runs count only when no other unit is asked for: runs and words together at 14 give
    // the word 12..18, not the run 12..31. Flags without a unit, such as kUnitAddRange, give an
    // empty range at the offset, clamped from 99 to 31.
    const Case cases[] = {
        {kUnitStyleRuns, 14, {12, 31}},
        {kUnitStyleRuns, 3, {0, 12}},
        {kUnitStyleRuns | kUnitWords, 14, {12, 18}},
        {0, 14, {14, 14}},
        {kUnitAddRange, 99, {31, 31}},
    };
    for (const Case& c : cases) {
        // Starts from values that no case expects, so an output left unwritten shows up.
        OffsetRange found{-1, -1};
        UnitBoundsAt(DocRef(), c.flags, c.offset, &found.start, &found.end, SearchSide::kForward);
        EXPECT_EQ(found, c.expected) << "flags " << c.flags << " at " << c.offset;
    }
}

// ---- Staleness -----------------------------------------------------------------------------

TEST_F(SelectionTest, MarkSelectionStaleMarksEveryPointInUse) {
    SetSelectionRanges({{1, 3}, {5, 8}});
    // Cleared first, so that the check at the end shows the bit was set by the call.
    Doc()->attributes &= ~kAttrSelectionChanged;
    MarkSelectionStale(Doc(), CaretHiding::kKeep);
    for (const SelectionPoint& p : Points()) EXPECT_EQ(p.flags & kPointStale, kPointStale);
    EXPECT_EQ(Doc()->attributes & kAttrSelectionChanged, kAttrSelectionChanged);
}

TEST_F(SelectionTest, MarkSelectionStaleHidesAShownCaretFirst) {
    SetSelectionRanges({}, 4);
    Doc()->attributes |= kAttrCaretShown;
    // Hiding goes with the change from current to stale. On the second call the points are stale
    // already, so no further hide is recorded even though the shown attribute has been put back.
    MarkSelectionStale(Doc(), CaretHiding::kHide);
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretHide}));
    EXPECT_EQ(Doc()->attributes & kAttrCaretShown, 0);
    // Already stale: not hidden again.
    Doc()->attributes |= kAttrCaretShown;
    MarkSelectionStale(Doc(), CaretHiding::kHide);
    EXPECT_EQ(Recorder().CaretVerbs().size(), 1u);
}

TEST_F(SelectionTest, InvalidateTextRangeMarksBlocksAndPointsAfterThem) {
    SetLines({Line(0, 31, 0)});
    Block()->flags = kBlockLinesValid | kBlockLinesFixed | kBlockStopDrawing;
    SetSelectionRanges({}, 6);
    Doc()->caretCache = 5;
    InvalidateTextRange(DocRef(), 3, 9);
    // Only the valid flag is lost. The fixed and stop-drawing flags describe the block and not its
    // line contents, so they must survive an edit, while edited and needs-layout are added.
    EXPECT_EQ(Block()->flags, kBlockLinesFixed | kBlockStopDrawing | kBlockEdited | kBlockNeedsLayout);
    EXPECT_EQ(Points()[0].flags & kPointStale, kPointStale);
    EXPECT_EQ(Doc()->caretCache, 0);
    EXPECT_EQ(Doc()->attributes & kAttrSelectionChanged, kAttrSelectionChanged);
}

TEST_F(SelectionTest, DropMeasureCacheEntriesFreesOnlyThisDocumentsOverlappingEntries) {
    // The cache is global and shared between documents, so an entry must match by tag as well as
    // by span. The first entry does both and is freed, which a start of -1 marks; the second has
    // another tag, and the third lies at 40..60, clear of 10..20.
    BlockCacheEntry* entries = Globals()->blockCaches;
    entries[0].start = 0, entries[0].end = 31, entries[0].tag = Doc()->memoryTag;
    entries[1].start = 0, entries[1].end = 31, entries[1].tag = Doc()->memoryTag + 1;
    entries[2].start = 40, entries[2].end = 60, entries[2].tag = Doc()->memoryTag;
    DropMeasureCacheEntries(Doc(), 10, 20);
    EXPECT_EQ(entries[0].start, -1);
    EXPECT_EQ(entries[1].start, 0);
    EXPECT_EQ(entries[2].start, 40);
}

// ---- After a drag --------------------------------------------------------------------------

TEST_F(SelectionTest, RemoveEmptyRangeFindsEmptyAndTouchingRanges) {
    struct Case {
        std::vector<OffsetRange> ranges;
        std::int64_t result;
        std::int64_t index;
        std::int64_t countAfter;
    };
    // The index counts points, not ranges, and names the first of two neighbours with equal
    // offsets. For {2, 5}, {5, 9} the points are 2, 5, 5, 9 and it is 1; for {2, 5}, {7, 7} it is
    // 2. Removing the lone pair 3, 3 leaves a caret and a count of 0. With no equal neighbours the
    // index stays -1.
    const Case cases[] = {
        {{{3, 3}}, kBecameCaret, 0, 0},
        {{{2, 5}, {5, 9}}, kRangesRemain, 1, 1},
        {{{2, 5}, {7, 7}}, kRangesRemain, 2, 1},
        {{{2, 5}, {7, 9}}, kNoEmptyRange, -1, 2},
    };
    for (const Case& c : cases) {
        SetSelectionRanges(c.ranges);
        std::int64_t index = -1;
        EXPECT_EQ(RemoveEmptyRange(Doc(), &index), c.result);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(Doc()->selectionRangeCount, c.countAfter);
    }
}

TEST_F(SelectionTest, SwapRangeEndsExchangesThePoints) {
    SetSelectionRanges({{2, 9}});
    SelectionPoint* range = CurrentRange(Doc());
    SwapRangeEnds(range);
    UnlockMemory(Doc()->selection);
    // The ends are swapped as they are, so a range may hold its larger offset first; code that
    // reads the list can't take start <= end for granted.
    EXPECT_EQ(Range(0), (OffsetRange{9, 2}));
}

// ---- Selection-changed procedure -----------------------------------------------------------

std::vector<std::int64_t> sChangedFlags;

void RecordSelectionChanged(Document*, std::int64_t flags, std::int64_t, std::int64_t) {
    sChangedFlags.push_back(flags);
}

TEST_F(SelectionTest, SelectionChangedProcIsToldEverySetOnlyWhenInstalled) {
    sChangedFlags.clear();
    ASSERT_EQ(Doc()->hooks.selectionChangedProc, nullptr);
    SetSelection(Doc(), 1, 4, 0, SelectionRedraw::kNo);
    EXPECT_TRUE(sChangedFlags.empty());
    Doc()->hooks.selectionChangedProc = &RecordSelectionChanged;
    SetSelection(Doc(), 1, 4, kUnitWords, SelectionRedraw::kNo);
    SetSelection(DocRef(), 6, 6, 0, SelectionRedraw::kNo);
    ExtendSelection(Doc(), 2, kUnitAnchored, SelectionRedraw::kNo);
    // One entry per call: the overload taking a document reference must not report twice, and
    // extending reports its own flags once, with no second report for the selection it sets.
    EXPECT_EQ(sChangedFlags, (std::vector<std::int64_t>{kUnitWords, 0, kUnitAnchored}));
}

// ---- Highlight -----------------------------------------------------------------------------

class HighlightTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        // Two lines: 0..16 and 16..31, 10 units a character, 10 high.
        SetLines({Line(0, 16, 0), Line(16, 15, 10)});
    }
    // Setting leaves stale points and an outdated region, so the region has to be updated before
    // its rectangles are read.
    std::vector<Rect> Highlight() {
        UpdateHighlightRegion(Doc());
        return Components(Doc()->highlight);
    }
};

TEST_F(HighlightTest, ARangeOnOneLineIsOneRectangle) {
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 20, 10, 80}}));
    // The located points are kept, no longer stale.
    for (const SelectionPoint& p : Points()) EXPECT_EQ(p.flags & kPointStale, 0);
}

TEST_F(HighlightTest, ARangeOverTwoLinesRunsToTheLineEndAndFromTheLineStart) {
    SetSelection(Doc(), 5, 20, 0, SelectionRedraw::kNo);
    // The first line runs from 50 to its end at 160. Offset 20 is four units into the line that
    // starts at 16, so the second rectangle ends at 40.
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 50, 10, 160}, {10, 0, 20, 40}}));
}

TEST_F(HighlightTest, RunsOfAStyleThatIsNotHighlightedAreLeftOut) {
    StyleRecord hidden = BaseStyle();
    hidden.classFlags |= kClassNotHighlighted;
    const std::int64_t index = AddTestStyle(hidden);
    StartStyleRun(4, index);
    // Ends the unhighlighted run at 6, which leaves a hole at 40..60 in the highlight of 20..80.
    StartStyleRun(6, 0);
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 20, 10, 40}, {0, 60, 10, 80}}));
}

TEST_F(HighlightTest, OnAPageTheHighlightReachesThePageEdgeAndSpansTheLinesBetween) {
    SetLines({Line(0, 10, 0), Line(10, 10, 10), Line(20, 11, 20)});
    const Rect page{0, 0, 100, 200};
    // The page area may still be null here, and SetShapeRect needs a shape to write to.
    if (!Doc()->pageArea) Doc()->pageArea = NewShape(Memory(), nullptr);
    SetShapeRect(Doc()->pageArea, &page);
    SetSelection(Doc(), 5, 25, 0, SelectionRedraw::kNo);
    // Where the selection goes on to the next line, the highlight runs past the text, which ends
    // at 100, to the page edge at 200. The last line stops at offset 25, five units in, hence 50.
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 50, 10, 200}, {10, 0, 20, 200}, {20, 0, 30, 50}}));
}

TEST_F(HighlightTest, HidingRangesPutsTheSelectionBackAsItWas) {
    const Rect visible{0, 0, 100, 400};
    MemoryRef area = NewShape(Memory(), &visible);
    SetAreas(DocRef(), area, nullptr, nullptr);
    DisposeShape(area);
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    const std::vector<Rect> before = Highlight();
    // Drops what the setup recorded, so that the first and last events are those of HideSelection.
    Recorder().events.clear();
    HideSelection(Doc(), DrawingBracket::kWith);
    EXPECT_EQ(Recorder().events.front(), (PortEvent{"bracket", kBracketOpen}));
    EXPECT_EQ(Recorder().events.back(), (PortEvent{"bracket", kBracketClose}));
    EXPECT_EQ(Recorder().caretDraws + Recorder().caretErases, 0);
    EXPECT_EQ(GetSelectionRangeCount(Doc()), 1);
    // Hiding affects the screen alone: the range count and the region must be unchanged, so that
    // the selection can be shown again.
    EXPECT_EQ(Components(Doc()->highlight), before);
}

TEST_F(HighlightTest, ARectangularRangeIsOneColumnBetweenTheCharacters) {
    // Offset 20 is at x 40 on the second line and 2 at x 20 on the first. The column spans both
    // lines between the two x values, whichever point comes first.
    SetSelectionRanges({{20, 2}});
    {
        MemoryLock lock(Doc()->selection);
        for (std::int64_t i = 0; i < 2; ++i)
            lock.As<SelectionPoint>()[i].flags = kPointStale | kPointRectangular;
    }
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 20, 20, 40}}));
    // Both characters in one column: the column is two units wide.
    SetSelectionRanges({{3, 19}});
    {
        MemoryLock lock(Doc()->selection);
        for (std::int64_t i = 0; i < 2; ++i)
            lock.As<SelectionPoint>()[i].flags = kPointStale | kPointRectangular;
    }
    EXPECT_EQ(Highlight(), (std::vector<Rect>{{0, 29, 20, 31}}));
}

TEST_F(HighlightTest, ACaretHasNoHighlight) {
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    // Makes sure there is a region to clear; otherwise the final check would pass even if setting
    // a caret left the old highlight in place.
    ASSERT_FALSE(Highlight().empty());
    SetSelection(Doc(), 3, 3, 0, SelectionRedraw::kNo);
    EXPECT_TRUE(Highlight().empty());
}

TEST_F(HighlightTest, TheRegionIsRebuiltOnlyWhenAPointIsStale) {
    // Has to come before the first update, or that build would be missed.
    CountRegionBuilds();
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    UpdateHighlightRegion(Doc());
    UpdateHighlightRegion(Doc());
    // The first update clears the stale flags, so the second finds nothing to do. Marking the
    // points again is enough to force a rebuild, though no offset has changed.
    EXPECT_EQ(Recorder().regionBuilds, 1);
    MarkSelectionStale(Doc(), CaretHiding::kKeep);
    UpdateHighlightRegion(Doc());
    EXPECT_EQ(Recorder().regionBuilds, 2);
}

TEST_F(HighlightTest, BuildHighlightRegionUsesOnlyTheCountedRanges) {
    SetSelection(Doc(), 1, 3, 0, SelectionRedraw::kNo);
    SetSelection(Doc(), 20, 22, kUnitAddRange, SelectionRedraw::kNo);
    MemoryRef out = NewShape(Memory(), nullptr);
    // The list holds two ranges, but a count of 1 stops after the first, 1..3. A count of 99 is
    // limited to what the list holds and gives both.
    BuildHighlightRegion(Doc(), Doc()->selection, 1, out);
    EXPECT_EQ(Components(out), (std::vector<Rect>{{0, 10, 10, 30}}));
    BuildHighlightRegion(Doc(), Doc()->selection, 99, out);
    EXPECT_EQ(Components(out).size(), 2u);
    DisposeShape(out);
}

TEST_F(HighlightTest, ShowSelectionPaintsTheHighlightOnlyWhileDrawingIsAllowed) {
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kNo);
    // Both calls ask for the same thing; only the drawing permission differs, so the count of 1 at
    // the end comes from the second call. The selection is a range, so no caret is drawn although
    // a caret verb is passed.
    AllowDrawing(false);
    ShowSelection(Doc(), kCaretShowIfHidden);
    EXPECT_EQ(Recorder().Count("highlight"), 0);
    AllowDrawing(true);
    ShowSelection(Doc(), kCaretShowIfHidden);
    EXPECT_EQ(Recorder().Count("highlight"), 1);
    EXPECT_EQ(Recorder().lastHighlight, (std::vector<Rect>{{0, 20, 10, 80}}));
    EXPECT_EQ(Recorder().Count("caret"), 0);
}

TEST_F(HighlightTest, SettingWithRedrawWhileDrawingIsNotAllowedChangesTheListOnly) {
    AllowDrawing(false);
    SetSelection(Doc(), 2, 8, 0, SelectionRedraw::kYes);
    EXPECT_EQ(Range(0), (OffsetRange{2, 8}));
    EXPECT_EQ(Recorder().Count("highlight"), 0);
    EXPECT_EQ(Recorder().Count("caret"), 0);
}

TEST_F(HighlightTest, SettingACaretWithRedrawHidesTheOldOneAndShowsTheNewOneInOneBracket) {
    SetSelectionRanges({}, 3);
    SetSelection(Doc(), 9, 9, 0, SelectionRedraw::kYes);
    // Order matters as well as content: the old caret has to go before the new one appears, and
    // both happen between one opening and one closing bracket. Two separate brackets would fail
    // the comparison.
    const std::vector<PortEvent> expected = {
        {"bracket", kBracketOpen},
        {"caret", kCaretHide},
        {"caret", kCaretShowIfHidden},
        {"bracket", kBracketClose},
    };
    EXPECT_EQ(Recorder().events, expected);
    EXPECT_EQ(Recorder().caretDraws, 1);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

class InvalidationTest : public BlockTestDocument {};

TEST_F(InvalidationTest, OnlyTheBlocksOfTheRangeAndThePointsFromTheirStartAreMarked) {
    SetText(u"aaaaaaaaaabbbbbbbbbbcccccccccc", {10, 10, 10});
    for (std::int64_t i = 0; i < 3; ++i) {
        // The block is a copy; its new flags take effect only once StoreBlock writes it back.
        TextBlock block = Block(i);
        block.flags = kBlockLinesValid;
        StoreBlock(i, block);
    }
    const std::int64_t offsets[] = {2, 4, 12, 15, 25, 28};
    // Three ranges need six points. The record count and the range count are kept separately, so
    // both have to be set.
    SetRecordCount(Doc()->selection, 6);
    {
        MemoryLock lock(Doc()->selection);
        SelectionPoint* points = lock.As<SelectionPoint>();
        for (std::int64_t i = 0; i < 6; ++i) points[i] = SelectionPoint{offsets[i]};
    }
    Doc()->selectionRangeCount = 3;
    // The range 13..18 lies within the second block, 10..20, so that block alone loses its valid
    // lines and is marked for layout.
    InvalidateTextRange(Doc(), 13, 18);
    EXPECT_EQ(Block(0).flags, kBlockLinesValid);
    EXPECT_EQ(Block(1).flags, kBlockEdited | kBlockNeedsLayout);
    EXPECT_EQ(Block(2).flags, kBlockLinesValid);
    std::vector<bool> stale;
    for (std::int64_t i = 0; i < 6; ++i) {
        SelectionPoint p{};
        GetRecord(Doc()->selection, i, &p);
        stale.push_back((p.flags & kPointStale) != 0);
    }
    // Points go stale from the start of the block, not of the range: 12 is marked although it
    // comes before 13, since the layout of its whole block is redone. 25 and 28 are marked too,
    // even though their own block keeps its lines; 2 and 4 lie before the block and stay.
    EXPECT_EQ(stale, (std::vector<bool>{false, false, true, true, true, true}));
}

}  // namespace
}  // namespace TextEngine::Testing
