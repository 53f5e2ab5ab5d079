// What the engine passes to the hooks whose replacements read their arguments: the selection
// change, the page decorations, page painting through eraseProc, the marks of invisibles and the
// lines drawn.

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEGeometryTestUtil.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A line that is a single segment is both the first and the last of its line, and it counts as
// laid out, so drawing uses the rectangle given.
constexpr std::uint16_t kOneSegmentLine = kLineFirstSegment | kLineLastSegment | kLineLaidOut;

// Makes one line segment that spans the full width of 200 used for the pages here. The container
// is a page index counted from 0, while the hooks number repeating pages from 1.
LineRecord Line(std::int64_t offset, std::int64_t top, std::int64_t bottom, std::uint16_t flags,
                std::int64_t container = 0) {
    LineRecord line;
    // The offset is narrowed to 16 bits, so the value passed in has to stay below 65536.
    line.offset = static_cast<std::uint16_t>(offset);
    line.descent = 2;
    line.flags = flags;
    line.rect = Rect{top, 0, bottom, 200};
    line.container = container;
    return line;
}

// Hooks are plain function pointers: what they see is kept here, cleared by each fixture.
struct Seen {
    struct Selection {
        std::int64_t flags, start, end;
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    // One record serves both page hooks, so their calls stay in a single list and the order
    // between them can be checked.
    struct Page {
        char proc;  // 'p' drawPageProc, 'd' pageDecorationProc
        std::int64_t count, page;
        Point origin;
        std::int64_t mode, call;
        friend bool operator==(const Page&, const Page&) = default;
    };
    struct Erase {
        std::int64_t page, verb;
        Rect rect;
        Point offset;
        // Expected lists can say only whether data was passed, since its address is not known in
        // advance. The addresses themselves go to a separate list.
        bool hasData;
        friend bool operator==(const Erase&, const Erase&) = default;
    };
    struct Segment {
        std::u16string units;  // the units counted, and one more when the segment has it
        std::int64_t count, textOffset, allUnits;
        // Both pointers take part in the comparison, so two equal segments came from the same text
        // and the same segment record, not merely from similar ones. After drawing they are
        // compared only as values and never followed.
        const void* chars;
        const void* lineState;
        bool positions;
        friend bool operator==(const Segment&, const Segment&) = default;
    };
    std::vector<Selection> selections;
    std::vector<Page> pages;
    std::vector<Erase> erases;
    // These two lists run parallel to erases: entry i of each belongs to call i.
    std::vector<void*> eraseTargets;
    std::vector<void*> eraseData;
    std::vector<Segment> drawn;
    std::vector<Segment> invisibles;
    struct DrawnLine {
        std::int64_t start, end;
        std::int64_t firstOffset, lastOffset;
        Rect rect;
        std::int64_t mode;
        friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
    };
    std::vector<DrawnLine> lines;
};

Seen& TheSeen() {
    // A function-local static is reachable from the plain functions below and lasts from one test
    // to the next, hence the reset in SetUp.
    static Seen seen;
    return seen;
}

// Found by GoogleTest through argument-dependent lookup, so a failed comparison prints readable
// fields and not raw bytes.
void PrintTo(const Seen::Page& p, std::ostream* os) {
    *os << p.proc << " page " << p.page << " call " << p.call << " origin " << p.origin.v << "," << p.origin.h
        << " mode " << p.mode << " rects " << p.count;
}

void PrintTo(const Seen::Erase& e, std::ostream* os) {
    *os << "page " << e.page << " verb " << e.verb << " ";
    PrintTo(e.rect, os);
    *os << " offset " << e.offset.v << "," << e.offset.h << (e.hasData ? " data" : "");
}

void PrintTo(const Seen::Segment& s, std::ostream* os) {
    *os << "offset " << s.textOffset << " count " << s.count << " units " << s.allUnits;
}

void RecordSelection(Document*, std::int64_t flags, std::int64_t start, std::int64_t end) {
    TheSeen().selections.push_back({flags, start, end});
}

void RecordPage(char proc, const Rect* rects, std::int64_t count, std::int64_t page, const Point* origin,
                std::int64_t mode, std::int64_t call) {
    EXPECT_NE(rects, nullptr);
    // A missing origin is recorded as {-1, -1}, so a null pointer shows up as a mismatch and does
    // not crash the recorder.
    TheSeen().pages.push_back({proc, count, page, origin ? *origin : Point{-1, -1}, mode, call});
}

void RecordDrawPage(Document*, const Rect* rects, std::int64_t count, std::int64_t page, const Point* origin,
                    std::int64_t mode, std::int64_t call) {
    RecordPage('p', rects, count, page, origin, mode, call);
}

void RecordDecoration(Document*, const Rect* rects, std::int64_t count, std::int64_t page,
                      const Point* origin, std::int64_t mode, std::int64_t call) {
    RecordPage('d', rects, count, page, origin, mode, call);
}

void RecordErase(Document*, std::int64_t page, const Rect* rect, void* target, const Point* offset,
                 std::int64_t verb, void* data) {
    // Null rectangles and offsets become values of -1, which none of the expected lists contain.
    TheSeen().erases.push_back(
        {page, verb, rect ? *rect : Rect{-1, -1, -1, -1}, offset ? *offset : Point{-1, -1}, data != nullptr});
    TheSeen().eraseTargets.push_back(target);
    TheSeen().eraseData.push_back(data);
}

Seen::Segment SegmentOf(const char16_t* chars, std::int64_t count, const float* positions, void* lineState) {
    const auto* draw = static_cast<const SegmentDraw*>(lineState);
    // The string is built from the segment record's unit count and not from the count argument.
    // For "AB" with its paragraph break the argument is 2 while the record says 3, so the break is
    // kept as well.
    return {std::u16string(chars, static_cast<std::size_t>(draw->units)),
            count,
            draw->textOffset,
            draw->units,
            chars,
            lineState,
            positions != nullptr};
}

void RecordDraw(Document*, RunWalker*, const char16_t* chars, std::int64_t count, const float* positions,
                void* lineState) {
    TheSeen().drawn.push_back(SegmentOf(chars, count, positions, lineState));
}

void RecordInvisibles(Document*, RunWalker*, const char16_t* chars, std::int64_t count,
                      const float* positions, void* lineState) {
    TheSeen().invisibles.push_back(SegmentOf(chars, count, positions, lineState));
}

void RecordLine(Document*, RunWalker* walker, std::int64_t start, std::int64_t end, const TextBlock* block,
                const LineRecord* first, const LineRecord* last, const Rect* rect, std::int64_t mode) {
    EXPECT_NE(walker, nullptr);
    EXPECT_NE(block, nullptr);
    // The segment offsets and the rectangle are copied during the call, so the recorded line does
    // not depend on the engine's records afterwards.
    TheSeen().lines.push_back({start, end, first->offset, last->offset, *rect, mode});
}

void PrintTo(const Seen::DrawnLine& l, std::ostream* os) {
    *os << "line " << l.start << "-" << l.end << " segments " << l.firstOffset << ".." << l.lastOffset << " ";
    PrintTo(l.rect, os);
    *os << " mode " << l.mode;
}

// Gives each test an empty record of calls and a page and visible area of 100 by 200. Tests
// install just the hooks they need, usually after the text is set, so that preparation is not
// recorded.
class HookArgumentsTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // Must come before any hook can fire, as the record still holds the calls of the test that
        // ran before.
        TheSeen() = Seen{};
        // The hand-made lines below are taken as laid out under the current system direction.
        CheckSystemDirection(Doc());
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        SetShapeRect(Doc()->pageArea, Ptr(Rect{0, 0, 100, 200}));
        SetShapeRect(Doc()->visibleArea, Ptr(Rect{0, 0, 100, 200}));
    }

    void RepeatPagesDown() {
        Doc()->docInfo.flags |= kPagesRepeatDown;
        Doc()->docInfo.verticalGap = 10;  // pages every 110
    }

    // Converts the document's origin to port coordinates. Expected values are computed from the
    // live port, so they hold whatever origin the fixture gave it.
    Point DrawingOrigin() const {
        return Point{Doc()->port.originV - Doc()->visualOrigin.v,
                     Doc()->port.originH - Doc()->visualOrigin.h};
    }

    // Pages repeat downwards only, so the horizontal part is unchanged: PageOrigin(110) is the
    // second page's origin.
    Point PageOrigin(std::int64_t v) const {
        const Point origin = DrawingOrigin();
        return Point{origin.v + v, origin.h};
    }
};

// ---- selectionChangedProc ------------------------------------------------------------------

TEST_F(HookArgumentsTest, SelectionChangeIsToldTheOffsetsAsGiven) {
    SetText(u"Hello world, again");
    // Installed after the text is set, so a selection change caused by that would not end up in
    // the list.
    Doc()->hooks.selectionChangedProc = &RecordSelection;
    const Seen::Selection cases[] = {
        {0, 3, 7},             // a range
        {0, -1, -1},           // the insertion offset for both ends
        {kUnitExtend, -1, 9},  // one end kept at the insertion offset
        {0, 12, 4},            // reversed: passed as given, not ordered
        {0, 50, 80},           // beyond the text: passed as given, not clamped
        {kUnitWords, 2, 2},    // a caret widened to a word
    };
    // The text has 18 units, so 50 and 80 are well beyond it, yet the hook must still see them.
    // Since the calls run on one document, each case starts from the selection the previous one
    // left.
    for (const Seen::Selection& c : cases) SetSelection(Doc(), c.start, c.end, c.flags, SelectionRedraw::kNo);
    EXPECT_EQ(TheSeen().selections, std::vector<Seen::Selection>(std::begin(cases), std::end(cases)));
}

TEST_F(HookArgumentsTest, ExtendingTellsTheNewRange) {
    SetText(u"Hello world, again");
    SetSelection(Doc(), 10, 15, 0, SelectionRedraw::kNo);
    Doc()->hooks.selectionChangedProc = &RecordSelection;
    // Moves the start of the range 10 to 15 back by one and leaves its end, giving 9 to 15. The
    // hook was set after the first selection, so this is the only call recorded.
    ExtendSelection(Doc(), -1, 0, SelectionRedraw::kNo);
    EXPECT_EQ(TheSeen().selections, (std::vector<Seen::Selection>{{0, 9, 15}}));
}

// ---- drawPageProc and pageDecorationProc ---------------------------------------------------

TEST_F(HookArgumentsTest, RepeatingPagesAreNumberedAndCountedToTheFirstBeyondTheClip) {
    RepeatPagesDown();
    Doc()->hooks.drawPageProc = &RecordDrawPage;
    const struct {
        Rect clip;
        std::vector<Seen::Page> expected;
    } cases[] = {
        // Three pages meet the clip, the fourth is the last call.
        {{0, 0, 300, 200},
         {{'p', 1, 1, PageOrigin(0), kDrawLineByLine, 0},
          {'p', 1, 2, PageOrigin(110), kDrawLineByLine, 1},
          {'p', 1, 3, PageOrigin(220), kDrawLineByLine, 2},
          {'p', 1, 4, PageOrigin(330), kDrawLineByLine, -1}}},
        // A clip starting on the second page: numbers from 2, calls from 0.
        {{150, 0, 300, 200},
         {{'p', 1, 2, PageOrigin(110), kDrawLineByLine, 0},
          {'p', 1, 3, PageOrigin(220), kDrawLineByLine, 1},
          {'p', 1, 4, PageOrigin(330), kDrawLineByLine, -1}}},
    };
    Shape clip = NewShape(Memory(), nullptr);
    for (const auto& c : cases) {
        // Both cases use the same record and the same clip shape, so the calls of the previous
        // case have to go first.
        TheSeen().pages.clear();
        SetShapeRect(clip, &c.clip);
        // With no procedure given, the document's drawPageProc is used. Pages start at 0, 110, 220
        // and 330, so a clip ending at 300 meets three of them, and the fourth call carries -1.
        // The mode asked for is kDrawPreferred, but the hook is told kDrawLineByLine.
        DrawPageDecorations(Doc(), nullptr, nullptr, clip, kDrawPreferred, nullptr);
        EXPECT_EQ(TheSeen().pages, c.expected);
    }
    DisposeShape(clip);
}

TEST_F(HookArgumentsTest, AGivenPageProcedureGetsTheSameNumbering) {
    RepeatPagesDown();
    // No clip is passed below, so the visible area limits the pages: those starting at 0 and 110
    // meet a height of 150, and the one at 220 is the closing call.
    SetShapeRect(Doc()->visibleArea, Ptr(Rect{0, 0, 150, 200}));
    DrawPageDecorations(Doc(), nullptr, nullptr, nullptr, kDrawDirect, &RecordDecoration);
    EXPECT_EQ(TheSeen().pages, (std::vector<Seen::Page>{{'d', 1, 1, PageOrigin(0), kDrawDirect, 0},
                                                        {'d', 1, 2, PageOrigin(110), kDrawDirect, 1},
                                                        {'d', 1, 3, PageOrigin(220), kDrawDirect, -1}}));
}

TEST_F(HookArgumentsTest, WithoutRepeatingPagesOneCallOnPageZero) {
    SetShapeRect(Doc()->pageArea, Ptr(Rect{0, 0, 50, 90}));
    // A second rectangle beside the first makes the page area two components, and the hook
    // receives both in one call with a count of 2.
    AddRectToShape(Doc()->pageArea, Ptr(Rect{0, 100, 50, 190}));
    Doc()->hooks.drawPageProc = &RecordDrawPage;
    DrawPageDecorations(Doc(), nullptr, nullptr, nullptr, kDrawDirect, nullptr);
    // The same drawing with a procedure given. Its single call is numbered 0, while the call
    // through drawPageProc above is numbered -1.
    DrawPageDecorations(Doc(), nullptr, nullptr, nullptr, kDrawDirect, &RecordDecoration);
    EXPECT_EQ(TheSeen().pages, (std::vector<Seen::Page>{{'p', 2, 0, DrawingOrigin(), kDrawDirect, -1},
                                                        {'d', 2, 0, DrawingOrigin(), kDrawDirect, 0}}));
}

// With a decoration procedure, a range drawn with replaced areas is decorated through
// drawPageProc before the text and through the decoration procedure after it.
TEST_F(HookArgumentsTest, RangeDrawingDecoratesBeforeAndAfterTheText) {
    SetText(u"AAAA");
    SetLines({Line(0, 0, 10, kOneSegmentLine)});
    Doc()->hooks.drawPageProc = &RecordDrawPage;
    Doc()->hooks.pageDecorationProc = &RecordDecoration;
    // An end of -1 stands for the end of the text, so the whole document is drawn. The two calls
    // can be told apart by their letter and by the call number, -1 before the text and 0 after it.
    DrawDocumentRange(DocRef(), OffsetRange{0, -1}, nullptr, nullptr, nullptr, nullptr, kDrawDirect);
    EXPECT_EQ(TheSeen().pages, (std::vector<Seen::Page>{{'p', 1, 0, DrawingOrigin(), kDrawDirect, -1},
                                                        {'d', 1, 0, DrawingOrigin(), kDrawDirect, 0}}));
}

// ---- eraseProc -----------------------------------------------------------------------------

class EraseArgumentsTest : public HookArgumentsTest {
protected:
    void SetUp() override {
        HookArgumentsTest::SetUp();
        Doc()->hooks.eraseProc = &RecordErase;
        SetText(u"AAAA\rBBBB");
    }
    // Every call's target is the pass's drawing state, and the prepare and finish calls of one
    // painted area share one state word.
    void ExpectTargetsAndSharedState() {
        const Seen& seen = TheSeen();
        for (std::size_t i = 0; i < seen.erases.size(); ++i) {
            EXPECT_EQ(seen.eraseTargets[i], &Doc()->port) << i;
            if (seen.erases[i].verb == kErasePaintArea) {
                // A paint call must have a neighbour on either side, and these checks stop the
                // indexing below from leaving the list.
                ASSERT_GE(i, 1u);
                ASSERT_LT(i + 1, seen.erases.size());
                EXPECT_EQ(seen.eraseData[i - 1], seen.eraseData[i + 1]) << i;
            }
        }
    }
};

TEST_F(EraseArgumentsTest, OnePageIsStartedPaintedAroundTheLinesAndFinished) {
    // The lines touch each other at 15 and cover 5 to 25 of a page that is 100 high. That leaves
    // two strips to paint, 0 to 5 above them and 25 to 100 below.
    SetLines({Line(0, 5, 15, kOneSegmentLine | kLineEndsParagraph), Line(5, 15, 25, kOneSegmentLine)});
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    const Rect page{0, 0, 100, 200};
    const Point o = PageOrigin(0);
    // Calls for the page as a whole carry no data, while the begin and end calls around a strip
    // do. The page is ended once the strip above the first line is done, so the strip below the
    // last line comes after that.
    const std::vector<Seen::Erase> expected{
        {1, kEraseBegin, page, o, false},
        {1, kEraseContainer, page, o, false},
        {1, kEraseBegin, {0, 0, 5, 200}, o, true},
        {1, kErasePaintArea, {0, 0, 5, 200}, o, false},
        {1, kEraseEnd, {0, 0, 5, 200}, o, true},
        {1, kEraseEnd, page, o, false},
        {1, kEraseBegin, {25, 0, 100, 200}, o, true},
        {1, kErasePaintArea, {25, 0, 100, 200}, o, false},
        {1, kEraseEnd, {25, 0, 100, 200}, o, true},
    };
    EXPECT_EQ(TheSeen().erases, expected);
    ExpectTargetsAndSharedState();
}

TEST_F(EraseArgumentsTest, RepeatingPagesGetTheirNumbersAndOrigins) {
    RepeatPagesDown();
    // The second page covers 110 to 210 and the third would start at 220, so a visible height of
    // 215 brings in exactly two pages.
    SetShapeRect(Doc()->visibleArea, Ptr(Rect{0, 0, 215, 200}));
    SetLines(
        {Line(0, 5, 15, kOneSegmentLine | kLineEndsParagraph, 0), Line(5, 115, 125, kOneSegmentLine, 1)});
    // The second line lies on the second page at 115 to 125. The strips are therefore 0 to 5 and
    // 15 to 100 on page one, and 110 to 115 and 125 to 210 on page two.
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    const Rect first{0, 0, 100, 200};
    const Rect second{110, 0, 210, 200};
    const Point o1 = PageOrigin(0);
    const Point o2 = PageOrigin(110);
    // The second page is begun before the strip below the first page's line is painted, so calls
    // for the two pages interleave. The gap from 100 to 110 belongs to neither page and gets no
    // call.
    const std::vector<Seen::Erase> expected{
        {1, kEraseBegin, first, o1, false},
        {1, kEraseContainer, first, o1, false},
        {1, kEraseBegin, {0, 0, 5, 200}, o1, true},
        {1, kErasePaintArea, {0, 0, 5, 200}, o1, false},
        {1, kEraseEnd, {0, 0, 5, 200}, o1, true},
        {1, kEraseEnd, first, o1, false},
        {2, kEraseBegin, second, o2, false},
        {2, kEraseContainer, second, o2, false},
        {1, kEraseBegin, {15, 0, 100, 200}, o1, true},
        {1, kErasePaintArea, {15, 0, 100, 200}, o1, false},
        {1, kEraseEnd, {15, 0, 100, 200}, o1, true},
        {2, kEraseBegin, {110, 0, 115, 200}, o2, true},
        {2, kErasePaintArea, {110, 0, 115, 200}, o2, false},
        {2, kEraseEnd, {110, 0, 115, 200}, o2, true},
        {2, kEraseEnd, second, o2, false},
        {2, kEraseBegin, {125, 0, 210, 200}, o2, true},
        {2, kErasePaintArea, {125, 0, 210, 200}, o2, false},
        {2, kEraseEnd, {125, 0, 210, 200}, o2, true},
    };
    EXPECT_EQ(TheSeen().erases, expected);
    ExpectTargetsAndSharedState();
}

TEST_F(EraseArgumentsTest, ShapeComponentsAreNumberedAndGetTheCallersTargetAndOffset) {
    Shape shape = NewShape(Memory(), nullptr);
    AddRectToShape(shape, Ptr(Rect{0, 0, 10, 10}));
    AddRectToShape(shape, Ptr(Rect{20, 50, 30, 60}));  // misses the clip
    AddRectToShape(shape, Ptr(Rect{40, 0, 50, 10}));
    // Only the address is used: the hook must get back the very pointer the caller passed in.
    int target = 0;
    const Point offset{3, 4};
    // The clip ends at 20 across, so the rectangle starting at 50 is skipped, but it still uses up
    // number 2 and the next one is told as 3.
    DrawShapeRects(DocRef(), shape, &target, &offset, Ptr(Rect{0, 0, 50, 20}));
    DisposeShape(shape);
    // The begin call gets the clip, 0,0 to 50,20, while the end call gets the bounds of the whole
    // shape, 0,0 to 50,60, skipped rectangle included. One such pair encloses all the components.
    const std::vector<Seen::Erase> expected{
        {1, kEraseBegin, {0, 0, 50, 20}, offset, true},
        {1, kErasePaintArea, {0, 0, 10, 10}, offset, false},
        {3, kErasePaintArea, {40, 0, 50, 10}, offset, false},
        {1, kEraseEnd, {0, 0, 50, 60}, offset, true},
    };
    EXPECT_EQ(TheSeen().erases, expected);
    for (void* seenTarget : TheSeen().eraseTargets) EXPECT_EQ(seenTarget, &target);
    // The first and last calls are the begin and the end of the pass, and they share one piece of
    // state.
    EXPECT_EQ(TheSeen().eraseData.front(), TheSeen().eraseData.back());
}

// ---- The direction check of drawing -------------------------------------------------------

// Drawing checks the system direction first (a changed one lays every block out again), so a
// check right after it finds no change.
TEST_F(HookArgumentsTest, DrawingChecksTheSystemDirectionFirst) {
    SetText(u"AAAA");
    Doc()->lastSystemDirection = 0;  // never checked
    // Even a pass that only lays out lines makes the check, so nothing has to be painted for the
    // field to be set.
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawLayoutOnly, false);
    EXPECT_NE(Doc()->lastSystemDirection, 0);
    EXPECT_EQ(CheckSystemDirection(Doc()), 0);
}

// ---- drawInvisiblesProc --------------------------------------------------------------------

class InvisiblesArgumentsTest : public HookArgumentsTest {
protected:
    // Replaces the style's draw procedure as well as the hook for the marks, so that the arguments
    // of both can be compared segment by segment.
    void SetUp() override {
        HookArgumentsTest::SetUp();
        {
            // The scope gives up the lock on the style table before the text is set.
            MemoryLock styles(Doc()->styles);
            styles.As<StyleRecord>()[0].procs.draw = &RecordDraw;
        }
        Doc()->hooks.drawInvisiblesProc = &RecordInvisibles;
        Doc()->attributes |= kAttrInvisibles;
        // "AB" and its paragraph break, a lone paragraph break, "CD".
        SetText(u"AB\r\rCD");
        // Offsets count the breaks: "AB" and its break take 0 to 2, the lone break is 3, and "CD"
        // starts at 4.
        SetLines({Line(0, 0, 10, kOneSegmentLine | kLineEndsParagraph),
                  Line(3, 10, 20, kOneSegmentLine | kLineEndsParagraph), Line(4, 20, 30, kOneSegmentLine)});
    }
};

TEST_F(InvisiblesArgumentsTest, TheMarksGetTheDrawProceduresValues) {
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    const Seen& seen = TheSeen();
    // Three lines give only two draw calls, because the middle one has no text besides its break.
    // The break still needs its mark, hence three calls for the invisibles.
    ASSERT_EQ(seen.drawn.size(), 2u);
    ASSERT_EQ(seen.invisibles.size(), 3u);
    // The same text pointer, count, positions and segment record as the draw procedure.
    EXPECT_EQ(seen.invisibles[0], seen.drawn[0]);
    // The indexes differ because the lone break is in the list of marks but not in the list of
    // drawn segments.
    EXPECT_EQ(seen.invisibles[2], seen.drawn[1]);
    const struct {
        std::u16string units;
        std::int64_t count, textOffset, allUnits;
    } expected[] = {{u"AB\r", 2, 0, 3}, {u"\r", 0, 3, 1}, {u"CD", 2, 4, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen.invisibles[i].units, expected[i].units) << i;
        EXPECT_EQ(seen.invisibles[i].count, expected[i].count) << i;
        EXPECT_EQ(seen.invisibles[i].textOffset, expected[i].textOffset) << i;
        EXPECT_EQ(seen.invisibles[i].allUnits, expected[i].allUnits) << i;
        EXPECT_FALSE(seen.invisibles[i].positions) << i;
    }
}

TEST_F(InvisiblesArgumentsTest, NoMarksWhenNotShownOrWhilePrinting) {
    Doc()->attributes &= ~kAttrInvisibles;
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    // Marks are switched on again together with printing, so it is printing alone that suppresses
    // them in the second pass.
    Doc()->attributes |= kAttrInvisibles | kAttrPrinting;
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    EXPECT_TRUE(TheSeen().invisibles.empty());
    // The text itself was drawn in both passes, two segments each time, so the empty list of marks
    // is not just the result of nothing being drawn.
    EXPECT_EQ(TheSeen().drawn.size(), 4u);
}

// ---- lineDrawnProc ---------------------------------------------------------------------------

// Each drawn line is told after its segments: its offsets (the end past its break), its first
// and last segments, its rectangle in port coordinates and the mode it was drawn in; lines laid
// out only are not.
TEST_F(HookArgumentsTest, EachDrawnLineIsToldWithItsOffsetsAndPortRectangle) {
    SetText(u"AB\rCDEF");
    // The second line is split into two segments, at offsets 3 and 5, with the same rectangle. The
    // hook must be called once for the line and not once for each segment.
    SetLines({Line(0, 0, 10, kOneSegmentLine | kLineEndsParagraph),
              Line(3, 10, 20, kLineFirstSegment | kLineLaidOut),
              Line(5, 10, 20, kLineLastSegment | kLineLaidOut)});
    Doc()->hooks.lineDrawnProc = &RecordLine;
    // Different values for the two directions, so that mixing them up would show: the rectangle
    // 0,0 to 10,200 becomes 5,7 to 15,207.
    Doc()->port.originV = 5;
    Doc()->port.originH = 7;
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawLayoutOnly, false);
    // Checked before the second pass, because the recorder does not separate passes and a call
    // made during layout would otherwise be mixed with the real ones.
    EXPECT_TRUE(TheSeen().lines.empty());
    DrawText(Doc(), nullptr, 0, -1, nullptr, nullptr, kDrawDirect, false);
    // The first line ends at 3, past the break at offset 2, and its one segment is both first and
    // last. The second runs from 3 to 7, the end of the text, with segments starting at 3 and 5.
    const std::vector<Seen::DrawnLine> expected = {{0, 3, 0, 0, Rect{5, 7, 15, 207}, kDrawDirect},
                                                   {3, 7, 3, 5, Rect{15, 7, 25, 207}, kDrawDirect}};
    EXPECT_EQ(TheSeen().lines, expected);
}

}  // namespace
}  // namespace TextEngine::Testing
