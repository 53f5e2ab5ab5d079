// Mouse selection on laid-out text of the fixed-width fixture (units 10 wide, lines 10 high),
// driven with synthetic mouse events: "one two three" (0..14 with its break), "four five" (14..24),
// "six" (24..27), one line each.

#include "engine/select/TEMouse.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEScroll.h"
#include "engine/format/TELinks.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEAutoScroll.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEPointerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

using Ranges = std::vector<OffsetRange>;

// The tests move this clock by hand, and both the auto-scroll pace and RecordAutoScroll read it,
// so the gaps between recorded steps are exact numbers that don't depend on how fast the test
// runs.
std::int64_t sNow = 0;
std::int64_t FakeClock() {
    return sNow;
}

struct AutoScrollCall {
    std::int64_t h = 0;
    std::int64_t v = 0;
    std::int64_t time = 0;
};
std::vector<AutoScrollCall> sAutoScrolls;

// Records the step with the fake time and scrolls nothing itself, so a pointer held at v 50 stays
// below the view for as many moves as a test sends.
void RecordAutoScroll(Document*, std::int64_t h, std::int64_t v, Point*, std::int64_t) {
    sAutoScrolls.push_back({h, v, sNow});
}

std::vector<std::vector<Rect>> sPainted;
void RecordHighlight(Document*, MemoryRef shape) {
    sPainted.push_back(ShapeComponents(shape));
}

struct ClickCall {
    std::int64_t verb = 0;
    OffsetRange range{};
    friend bool operator==(const ClickCall&, const ClickCall&) = default;
};
std::vector<ClickCall> sClicks;
// The offsets are copied out during the call, so later changes to the two points can't alter the
// record. With the answer 0 the selection still follows the mouse: the hook test sees {1, 1} grow
// to {1, 4}.
std::int64_t RecordClick(Document*, std::int64_t verb, std::int64_t, std::int64_t,
                         const SelectionPoint* first, const SelectionPoint* second) {
    sClicks.push_back({verb, {first->offset, second->offset}});
    return 0;
}

std::vector<std::int64_t> sStyleVerbs;
// Answers 1 only when it is handed data, so the results of Down, Move and Up also show that the
// data arrived with each verb.
std::int64_t TakingClick(Document*, RunWalker*, std::int64_t verb, void* data) {
    sStyleVerbs.push_back(verb);
    return data ? 1 : 0;
}

struct LinkCall {
    std::int64_t verb = 0;
    std::int64_t start = 0;
    std::u16string name;
    friend bool operator==(const LinkCall&, const LinkCall&) = default;
};
std::vector<LinkCall> sLinkCalls;
void RecordLink(Document*, LinkRecord*, std::int64_t verb, std::int64_t start, const char16_t* name) {
    sLinkCalls.push_back({verb, start, name});
}

// The hooks are plain function pointers and can't capture a fixture, so what they record lives in
// file-level vectors. SetUp must empty every one of them, or a test would compare against calls
// left by the one before.
class MouseTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        sNow += 1'000'000'000;  // the pace's time stamp outlives each test; the clock never goes back
        mStart = sNow;
        sAutoScrolls.clear();
        sStyleVerbs.clear();
        sPainted.clear();
        sClicks.clear();
        sLinkCalls.clear();
        detail::SetAutoScrollClock(&FakeClock);
        Write(u"one two three\rfour five\rsix");
    }
    void TearDown() override {
        // The clock is set without naming a document, so it would outlast this fixture's one; it
        // is taken out before the base class tears down.
        detail::SetAutoScrollClock(nullptr);
        PointerFixture::TearDown();
    }

    std::int64_t mStart = 0;

    // A drag from one point to the others, released at the last.
    void Drag(std::vector<Point> points, std::int64_t flags = 0) {
        // Needs at least one point, since front() on an empty vector is undefined; a single point
        // makes a plain click. Up takes no position, so the release happens where the last Move
        // left the pointer.
        Down(points.front().v, points.front().h, flags);
        for (std::size_t i = 1; i < points.size(); ++i) Move(points[i].v, points[i].h, flags);
        Up(flags);
    }
};

TEST_F(MouseTest, AClickPlacesTheCaretAndTheAnchor) {
    // v 5 is inside the first line, and h 42 is nearest the unit edge at 40, which gives offset 4.
    // The other points in these tests are chosen the same way, 2 past an edge.
    Click(5, 42);
    EXPECT_EQ(Selection(), (Ranges{{4, 4}}));
    EXPECT_EQ(Doc()->selectionAnchor, 4);
    EXPECT_EQ(Doc()->attributes2 & kAttr2Tracking, 0) << "the tracking bit lasts from down to up";
}

TEST_F(MouseTest, TheClickHookIsToldEveryEventWithTheCurrentRange) {
    Doc()->hooks.clickProc = &RecordClick;
    Down(5, 12);
    Move(5, 42);
    Up();
    EXPECT_EQ(sClicks,
              (std::vector<ClickCall>{{kMouseDown, {1, 1}}, {kMouseMoved, {1, 4}}, {kMouseUp, {1, 4}}}));
}

TEST_F(MouseTest, ShiftClicksExtendFromTheCaretAndMoveTheNearerEnd) {
    Click(5, 42);
    // From the caret at 4 the click at 7 gives {4, 7}. Offset 1 is then 3 from the start and 6
    // from the end, so the start moves; offset 15 is 14 from the start at 1 and 8 from the end at
    // 7, so the end moves.
    Click(5, 72, kMouseShift);
    EXPECT_EQ(Selection(), (Ranges{{4, 7}}));
    Click(5, 12, kMouseShift);
    EXPECT_EQ(Selection(), (Ranges{{1, 7}})) << "the start was nearer to the click";
    Click(15, 12, kMouseShift);
    EXPECT_EQ(Selection(), (Ranges{{1, 15}})) << "the end was nearer";
}

TEST_F(MouseTest, ADoubleClickSelectsTheWordAndDraggingKeepsIt) {
    // Offset 5 is inside "two", and the selected word includes the space after it, hence 4 to 8.
    // Dragging back to offset 1 adds "one " in front, while the end stays at 8 and doesn't shrink
    // to the pointer.
    Down(5, 52, kMouseDoubleClick);
    EXPECT_EQ(Selection(), (Ranges{{4, 8}}));
    Move(5, 102, kMouseDoubleClick);
    EXPECT_EQ(Selection().front().start, 4);
    EXPECT_GT(Selection().front().end, 10) << "extended by the whole next word";
    Move(5, 12, kMouseDoubleClick);
    Up(kMouseDoubleClick);
    EXPECT_EQ(Selection(), (Ranges{{0, 8}})) << "dragged back: the first word stays selected";
}

TEST_F(MouseTest, ATripleClickSelectsTheParagraph) {
    Click(15, 32, kMouseTripleClick);
    EXPECT_EQ(Selection(), (Ranges{{14, 24}}));
}

TEST_F(MouseTest, DraggingBackOverTheStartTurnsTheRangeAround) {
    Down(5, 52);
    Move(5, 72);
    EXPECT_EQ(Selection(), (Ranges{{5, 7}}));
    Move(5, 52);
    EXPECT_EQ(Selection(), (Ranges{{5, 5}})) << "a caret again";
    Move(5, 22);
    // During a drag the first value stays at the anchor, so start can be greater than end. Code
    // that runs before the release must accept such a range; only Up puts the ends in order.
    EXPECT_EQ(Selection(), (Ranges{{5, 2}}));
    Up();
    EXPECT_EQ(Selection(), (Ranges{{2, 5}})) << "the ends are in order after the release";
}

TEST_F(MouseTest, DraggingPaintsOnlyWhatChanged) {
    Doc()->hooks.drawHighlightProc = &RecordHighlight;
    Down(5, 52);
    Move(5, 72);
    Move(5, 92);
    Move(5, 72);
    const std::vector<std::vector<Rect>> expected{
        {Rect{0, 50, 10, 70}},  // the new range
        {Rect{0, 70, 10, 90}},  // grown: the added part alone
        {Rect{0, 70, 10, 90}},  // shrunk: the part that left the selection alone
    };
    // Three entries for one press and three moves: the press makes only a caret, which paints no
    // highlight. With units 10 wide, h 50 to 70 is offsets 5 to 7, and 70 to 90 is 7 to 9.
    EXPECT_EQ(sPainted, expected);
}

TEST_F(MouseTest, ADragPaintsThroughTheDefaultProceduresWhileDrawingIsOn) {
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    // Goes from offset 1 to 17 on the second line and back to 5, so the highlight both grows and
    // shrinks across lines with no recording hook in the way.
    Drag({{5, 12}, {15, 32}, {5, 52}});
    EXPECT_EQ(Selection(), (Ranges{{1, 5}}));
    Click(25, 12);
    EXPECT_EQ(Selection(), (Ranges{{25, 25}}));
}

TEST_F(MouseTest, DraggingPastAParagraphEndTakesItsBreak) {
    // The line's 13 letters end at h 130, so h 180 lies past them and the range takes the break at
    // 13 as well, ending at 14.
    Drag({{5, 52}, {5, 180}});
    EXPECT_EQ(Selection(), (Ranges{{5, 14}}));
}

TEST_F(MouseTest, TouchingRangesMergeOnRelease) {
    Drag({{5, 12}, {5, 32}});
    // The second range {3, 5} starts exactly where {1, 3} ends. No unit is shared, yet touching is
    // enough for them to become one.
    Drag({{5, 32}, {5, 52}}, kUnitAddRange);
    EXPECT_EQ(Selection(), (Ranges{{1, 5}}));
    EXPECT_EQ(Doc()->selectionRangeCount, 1);
}

TEST_F(MouseTest, AnEmptyAddedRangeGoesOnRelease) {
    Drag({{5, 12}, {5, 32}});
    // This click adds the caret {19, 19} as a second range; the release drops it and leaves the
    // earlier range as it was.
    Click(15, 52, kUnitAddRange);
    EXPECT_EQ(Selection(), (Ranges{{1, 3}}));
}

TEST_F(MouseTest, AutoScrollStepsComeAtAPace) {
    Write(std::u16string(40, u'x') + u"\r" + std::u16string(300, u'y'));
    SetView(Rect{0, 0, 30, kPageWidth});
    Doc()->hooks.autoScrollProc = &RecordAutoScroll;
    Down(5, 12);
    for (int move = 0; move < 100; ++move) {
        sNow += 10'000;
        Move(50, 12);
    }
    ASSERT_GE(sAutoScrolls.size(), 30u);
    for (const AutoScrollCall& call : sAutoScrolls) {
        EXPECT_EQ(call.v, -1) << "below the view: towards the end";
        EXPECT_EQ(call.h, 0);
    }
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < sAutoScrolls.size(); ++i)
        gaps.push_back(sAutoScrolls[i].time - sAutoScrolls[i - 1].time);
    // The clock moves 10,000 per event and a wait must be exceeded, not just reached: 50,000 is
    // still too early, so the step comes at 60,000, and a wait of 16,666 ends at 20,000.
    const std::vector<std::int64_t> expected = [] {
        std::vector<std::int64_t> g(7, 60'000);  // more than 50,000 after each of the first 8 steps
        g.insert(g.end(), 16, 20'000);           // more than 16,666 for the next 16
        return g;
    }();
    // The slice below takes 23 gaps and would run past the end of a shorter vector; being greater
    // also leaves at least one gap for the full-pace loop.
    ASSERT_GT(gaps.size(), expected.size());
    EXPECT_EQ(std::vector<std::int64_t>(gaps.begin(), gaps.begin() + expected.size()), expected);
    for (std::size_t i = expected.size(); i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 10'000) << "one per move";
}

TEST_F(MouseTest, ThePaceStartsAgainWhenThePointerComesBack) {
    Doc()->hooks.autoScrollProc = &RecordAutoScroll;
    SetView(Rect{0, 0, 20, kPageWidth});
    Down(5, 12);
    for (int move = 0; move < 90; ++move) {  // past the slow steps, back inside once, out again
        sNow += 10'000;
        Move(move == 59 ? 5 : 50, 12);
    }
    ASSERT_GE(sAutoScrolls.size(), 2u);
    // Move 59, at mStart + 600'000, is the one inside the view. The loop stops at the first step
    // after it, so i - 1 is the last step before the return, in the 20,000 stretch, and the gap
    // from i to i + 1 must be a slow one again.
    std::size_t i = 1;
    while (i < sAutoScrolls.size() && sAutoScrolls[i].time <= mStart + 600'000) ++i;
    ASSERT_LT(i + 1, sAutoScrolls.size());
    EXPECT_GT(sAutoScrolls[i - 1].time - sAutoScrolls[i - 2].time, 16'666);
    EXPECT_LT(sAutoScrolls[i - 1].time - sAutoScrolls[i - 2].time, 50'000) << "quick before";
    EXPECT_GT(sAutoScrolls[i + 1].time - sAutoScrolls[i].time, 50'000) << "slow again after coming back";
}

TEST_F(MouseTest, NoVerticalAutoScrollWhenItIsOff) {
    Doc()->hooks.autoScrollProc = &RecordAutoScroll;
    Doc()->attributes2 |= kAttr2NoVerticalAutoScroll;
    SetView(Rect{0, 0, 20, kPageWidth});
    Down(5, 12);
    for (int move = 0; move < 10; ++move) {
        sNow += 100'000;
        Move(50, 12);
        Move(50, 300);
    }
    // Checked first because the loop below would pass on an empty list without testing anything.
    ASSERT_FALSE(sAutoScrolls.empty()) << "horizontal scrolling is still on";
    for (const AutoScrollCall& call : sAutoScrolls) EXPECT_EQ(call.v, 0);
}

TEST_F(MouseTest, TheDefaultAutoScrollScrollsTheView) {
    Write(std::u16string(40, u'x') + u"\r" + std::u16string(300, u'y'));
    SetView(Rect{0, 0, 30, kPageWidth});
    Down(5, 12);
    sNow += 100'000;
    Move(50, 12);
    // The scroll position grows towards the end of the text, whereas the hook is given v as -1 for
    // that same direction.
    EXPECT_GT(Doc()->currentScroll.v, 0);
    Up();
}

TEST_F(MouseTest, ADragInASelectionUnitRunStaysInsideIt) {
    StyleRecord unit = BaseStyle();
    unit.classFlags |= kClassSelectionUnit;
    StartStyleRun(14, AddTestStyle(unit));
    // Plain style from 18 on closes the unit run at 14 to 18. The drag aims past the end of the
    // third line, yet the range stops at the run's end.
    StartStyleRun(18, 0);
    RecountUses();
    Down(15, 12);
    Move(25, 150);
    EXPECT_EQ(Selection(), (Ranges{{15, 18}})) << "held to \"four\"";
}

TEST_F(MouseTest, AStyleThatTakesTheMouseGetsEveryVerb) {
    StyleRecord clickable = BaseStyle();
    clickable.classFlags |= kClassMeasuredWhole;
    clickable.procs.value = &TakingClick;
    StartStyleRun(14, AddTestStyle(clickable));
    StartStyleRun(24, 0);
    RecountUses();
    // The procedure's own answer comes back from each event. Both points, offsets 17 and 19, are
    // inside the run from 14 to 24.
    EXPECT_EQ(Down(15, 32), 1);
    EXPECT_EQ(Move(15, 52), 1);
    EXPECT_EQ(Up(), 1);
    EXPECT_EQ(sStyleVerbs, (std::vector<std::int64_t>{kMouseDown, kMouseMoved, kMouseUp}));
    Click(5, 12);
    EXPECT_EQ(Selection(), (Ranges{{1, 1}})) << "elsewhere clicks select as usual";
}

struct LinkClickCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* what;
    LinkList list;
    std::int64_t flags;
    std::int64_t downVerb;
};

class MouseLinkTest : public MouseTest, public ::testing::WithParamInterface<LinkClickCase> {};

TEST_P(MouseLinkTest, AClickInALinkCallsItsProcedureOnDownAndUp) {
    const LinkClickCase& c = GetParam();
    const OffsetRange two{4, 7};
    LinkRecord record{};
    record.proc = &RecordLink;
    InsertLinkRecord(DocRef(), c.list, &two, record, u"two", nullptr, LinkRedraw::kNo);
    // The complement keeps a link at offset 0 apart from the plain 0 of a click that no link took:
    // ~0 is -1, and here ~4 is -5.
    EXPECT_EQ(Down(5, 52, c.flags), ~std::int64_t{4}) << "the complement of the link's start";
    EXPECT_EQ(Up(c.flags), ~std::int64_t{4});
    // The verb for the press depends on the click flags, but the release is reported as
    // kLinkClickEnded in each case.
    EXPECT_EQ(sLinkCalls, (std::vector<LinkCall>{{c.downVerb, 4, u"two"}, {kLinkClickEnded, 4, u"two"}}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, MouseLinkTest,
                         ::testing::Values(LinkClickCase{"Source", LinkList::kSources, 0, kLinkClicked},
                                           LinkClickCase{"WordClick", LinkList::kSources, kMouseDoubleClick,
                                                         kLinkClickedModified},
                                           LinkClickCase{"Target", LinkList::kTargets, 0, kLinkClicked}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MouseTest, AClickOutsideLinksSelectsAsBefore) {
    const OffsetRange two{4, 7};
    LinkRecord record{};
    record.proc = &RecordLink;
    InsertLinkRecord(DocRef(), LinkList::kSources, &two, record, u"two", nullptr, LinkRedraw::kNo);
    // Offset 17 is outside the link at 4 to 7. The record and its procedure are in place as in the
    // link cases, so the position alone decides that nothing is called and a caret is set.
    EXPECT_EQ(Down(15, 32), 0);
    EXPECT_EQ(Up(), 0);
    EXPECT_EQ(Selection(), (Ranges{{17, 17}}));
    EXPECT_TRUE(sLinkCalls.empty());
}

}  // namespace
}  // namespace TextEngine::Testing
