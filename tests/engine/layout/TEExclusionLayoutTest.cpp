// Lines around the exclusion area on the fixed-width fixture: lines cut into segments around an
// exclusion rectangle, free sides too narrow for text left empty, anchored exclusions following
// their line, lines that find no room moving down or on, and empty lines placed in a free interval.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/layout/TELineLayout.h"

#include <vector>

namespace TextEngine::Testing {
namespace {

// Puts rectangles in the way of text on a page 200 wide and checks where the line segments land
// around them. A test stores its exclusions, text and paragraph or style runs, lays out, then
// reads the segments back as records. Anchored exclusions work in both directions: laying out
// their line moves the rectangle, and the moved rectangle then narrows the lines beside it.
// Rectangles are written top, left, bottom, right, and a character is 10 wide, so the free room on
// either side can be counted in characters.
constexpr std::uint16_t kPortExclusionBit = 0x0004;
// Looked for in the document's attributes2, while the bit above is looked for in port.changeBits.
constexpr std::int64_t kExclusionMovedBit = 0x400000;

// Keeps the layout of the exclusion list in one place: record 0 is the bounds of all rectangles,
// and the rectangles themselves follow from index 1. Tests that run several cases in one document
// go through Relayout instead of Layout, so that lines of the case before do not stand.
class ExclusionLayoutTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 1000, 200});  // twenty units a line
    }

    // The exclusion area: its bounds, then the rectangles in the given order.
    void SetExclusions(const std::vector<Rect>& rects) {
        // The bounds grow from the first rectangle, not from an empty one, which would pull them
        // to the origin. For {0, 0, 10, 30} and {0, 80, 10, 120} they become {0, 0, 10, 120}. With
        // no rectangles one default record is stored.
        Rect bounds = rects.empty() ? Rect{} : rects[0];
        for (const Rect& r : rects) {
            bounds.top = std::min(bounds.top, r.top);
            bounds.left = std::min(bounds.left, r.left);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
            bounds.right = std::max(bounds.right, r.right);
        }
        // The list gets its final size before it is locked, so the pointer taken below covers each
        // record written.
        SetRecordCount(Doc()->exclusionArea, static_cast<std::int64_t>(rects.size()) + 1);
        MemoryLock lock(Doc()->exclusionArea);
        Rect* records = lock.As<Rect>();
        records[0] = bounds;
        for (std::size_t i = 0; i < rects.size(); ++i) records[i + 1] = rects[i];
    }

    Rect Exclusion(std::int64_t index) {
        Rect rect;
        GetRecord(Doc()->exclusionArea, index, &rect);
        return rect;
    }

    // Replaces the whole anchor list by one entry. The index counts the bounds record, so 1 means
    // the first rectangle given to SetExclusions; 0 would name the bounds.
    void Anchor(std::int64_t offset, std::int64_t rectIndex) {
        SetRecordCount(Doc()->anchoredExclusions, 1);
        MemoryLock lock(Doc()->anchoredExclusions);
        lock.As<AnchoredExclusion>()[0] = AnchoredExclusion{offset, rectIndex};
    }

    void Relayout() {
        Block()->flags = kBlockEditedFlags;
        Layout();
    }

    // The first segment of the line that starts at offset.
    LineRecord LineAt(std::uint16_t offset) {
        for (const LineRecord& line : LineStarts()) {
            if (line.offset == offset) return line;
        }
        // This failure does not stop the test: the caller goes on with a default record, so its
        // own expectations may fail as well.
        ADD_FAILURE() << "no line at " << offset;
        return LineRecord{};
    }
};

TEST_F(ExclusionLayoutTest, LinesBesideAnExclusionAreCutIntoTwoSegmentsAroundIt) {
    SetExclusions({Rect{0, 80, 30, 120}});
    SetText(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    Layout();
    const std::vector<LineRecord> records = Records();
    struct Expected {
        std::uint16_t offset;
        std::int64_t left;
        std::int64_t right;
        std::int64_t top;
        std::uint16_t flags;  // of first / last segment and free-interval end
    };
    constexpr std::uint16_t kFirst = kLineFirstSegment;
    constexpr std::uint16_t kLast = kLineLastSegment;
    // Marks a segment after which the line goes on in the next free interval, so the last segment
    // of a line does not carry it.
    constexpr std::uint16_t kGap = kLineEndsInterval;
    const Expected expected[] = {
        {0, 0, 50, 0, kFirst | kGap},   {5, 120, 170, 0, kLast},  // "aaaa " | "bbbb "
        {10, 0, 50, 10, kFirst | kGap}, {15, 120, 170, 10, kLast},       {20, 0, 50, 20, kFirst | kGap},
        {25, 120, 170, 20, kLast},      {30, 0, 90, 30, kFirst | kLast},  // below the exclusion: the whole
                                                                          // width again
    };
    // Beside the exclusion 0 to 80 and 120 to 200 are free. "aaaa bbbb" needs 90, so each side
    // takes one word and its space, 50 wide; from 30 down "gggg hhhh" fits on one line.
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(records[i].offset, e.offset) << i;
        EXPECT_EQ(records[i].rect.left, e.left) << i;
        EXPECT_EQ(records[i].rect.right, e.right) << i;
        EXPECT_EQ(records[i].rect.top, e.top) << i;
        EXPECT_EQ(records[i].rect.bottom, e.top + kLineHeight) << i;
        EXPECT_EQ(records[i].flags & (kFirst | kLast | kGap), e.flags) << i;
    }
}

TEST_F(ExclusionLayoutTest, ALineStartsInItsFirstFreeIntervalPastAnExclusionAtTheLeftEdge) {
    // The free intervals are 30 to 80 and 120 to 200. The first holds exactly "aaaa "; in the
    // second "bbbb cccc" would need 90 of the 80, so only "bbbb " goes there.
    SetExclusions({Rect{0, 0, 10, 30}, Rect{0, 80, 10, 120}});
    SetText(u"aaaa bbbb cccc");
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].offset, 0);
    EXPECT_EQ(records[0].rect.left, 30);
    EXPECT_EQ(records[0].rect.right, 80);
    EXPECT_EQ(records[1].offset, 5);
    EXPECT_EQ(records[1].rect.left, 120);
    EXPECT_EQ(records[1].rect.right, 170);
}

TEST_F(ExclusionLayoutTest, EachIntervalsPartOfALineIsAlignedWithinItsInterval) {
    ParagraphRecord right = BaseParagraph();
    right.alignment = 2;
    SetExclusions({Rect{0, 80, 10, 120}});
    SetText(u"aa bbb cccc");
    StartParagraphRun(0, AddTestParagraph(right));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The trailing space counts in the aligned width: seven characters make 70, and 80 - 70 = 10.
    EXPECT_EQ(records[0].rect.left, 10);  // "aa bbb " against the exclusion's left edge
    EXPECT_EQ(records[0].rect.right, 80);
    EXPECT_EQ(records[1].rect.left, 160);  // "cccc" against the page's right edge
    EXPECT_EQ(records[1].rect.right, 200);
}

TEST_F(ExclusionLayoutTest, ThePartsOfALineShareItsSpaceBeforeAndItsBaseline) {
    ParagraphRecord spaced = BaseParagraph();
    spaced.spaceBefore = 5;
    SetExclusions({Rect{10, 80, 30, 120}});
    SetText(u"x\raa bbb cccc");
    // The run covers "x" as well, yet the second line is expected at one line height, so the first
    // line of the text adds no space before.
    StartParagraphRun(0, AddTestParagraph(spaced));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].offset, 2);
    EXPECT_EQ(records[2].offset, 9);
    EXPECT_EQ(records[2].rect.left, 120);
    for (const LineRecord& part : {records[1], records[2]}) {
        EXPECT_EQ(part.rect.top, kLineHeight) << part.offset;
        // The space before is part of the rectangle: the line runs from 10 to 25, and the part
        // right of the exclusion has the same height as the part that starts the paragraph.
        EXPECT_EQ(part.rect.bottom, 2 * kLineHeight + 5) << part.offset;
        EXPECT_EQ(part.descent, kDescent) << part.offset;
    }
}

TEST_F(ExclusionLayoutTest, AWordThatFitsNoIntervalGoesOnInTheNextOne) {
    // The left side is 16 wide, enough for a line but not for "aaaa".
    SetExclusions({Rect{0, 16, 10, 100}});
    SetText(u"aaaa bbbb");
    Layout();
    const std::vector<LineRecord> records = Records();
    // The side passed over leaves no empty segment behind, so the one at 100 is both first and
    // last of its line.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].rect.left, 100);
    EXPECT_EQ(records[0].rect.right, 190);
    EXPECT_EQ(records[0].flags & (kLineFirstSegment | kLineLastSegment),
              kLineFirstSegment | kLineLastSegment);
}

TEST_F(ExclusionLayoutTest, AFreeSideNarrowerThanTheMinimumWidthTakesNoText) {
    struct Case {
        std::int64_t exclusionLeft;
        std::vector<std::int64_t> segmentLefts;
    };
    // "a" is 10 wide and would fit the first side exactly; it is the minimum width, above 10 and
    // no more than 16, that keeps it out.
    const Case cases[] = {
        {10, {100}},     // 10 wide beside the exclusion: passed over
        {16, {0, 100}},  // 16 wide: "a " goes there
    };
    for (const Case& c : cases) {
        SetExclusions({Rect{0, c.exclusionLeft, 10, 100}});
        SetText(u"a bbbb cccc");
        Relayout();
        std::vector<std::int64_t> lefts;
        for (const LineRecord& r : Records()) {
            // The exclusion is one line high, so only segments at the top are beside it.
            if (r.rect.top == 0) lefts.push_back(r.rect.left);
        }
        EXPECT_EQ(lefts, c.segmentLefts) << c.exclusionLeft;
    }
}

TEST_F(ExclusionLayoutTest, ATallerLineIsBuiltAgainAroundTheExclusionItReachesInto) {
    StyleRecord tall = BaseStyle();
    tall.ascent = 20;
    tall.descent = 5;
    // The exclusion starts below the height of the line's first style but within the line.
    SetExclusions({Rect{15, 100, 40, 200}});
    SetText(u"aaaa bbbb cccc dddd");
    // At the base height of 10 the first line would end above the exclusion, which starts at 15.
    // The tall style from "bbbb" on makes it 25 high, so it has to stay within the 100 left of the
    // exclusion.
    StartStyleRun(5, AddTestStyle(tall));
    Layout();
    const std::vector<LineRecord> starts = LineStarts();
    ASSERT_FALSE(starts.empty());
    for (const LineRecord& r : Records()) {
        // Lines that start at 40 or lower are clear of the exclusion and may use the whole width.
        if (r.rect.top < 40) {
            EXPECT_LE(r.rect.right, 100) << r.offset;
        }
    }
}

TEST_F(ExclusionLayoutTest, AnAnchoredExclusionFollowsItsLineAfterAnEditAboveIt) {
    SetExclusions({Rect{0, 150, 20, 200}});
    SetText(u"aaaa\rbbbb\rcccc\rdddd eeee ffff gggg");
    Anchor(10, 1);  // "cccc"
    Layout();
    // The rectangle is moved, not resized: its top goes from 0 to the line's 20, and its height of
    // 20 and its sides stay.
    EXPECT_EQ(Exclusion(1), (Rect{20, 150, 40, 200}));
    EXPECT_EQ(Exclusion(0), (Rect{20, 150, 40, 200}));  // the bounds follow
    EXPECT_EQ(Doc()->port.changeBits & kPortExclusionBit, kPortExclusionBit);
    EXPECT_EQ(Doc()->attributes2 & kExclusionMovedBit, kExclusionMovedBit);
    // The anchor line itself is not wrapped; the line below it is.
    EXPECT_EQ(LineAt(10).rect.top, 20);
    EXPECT_EQ(LineAt(15).rect.top, 30);
    // Beside the exclusion 150 is free: "dddd eeee ffff" takes 140, and "gggg" would bring it to
    // 190.
    EXPECT_EQ(LineAt(30).rect.top, 40);  // "gggg" went on to the next line, below the exclusion
    EXPECT_EQ(LineAt(30).rect.right, 40);

    // Cleared so that the bit found at the end comes from the second layout and not from the
    // first.
    Doc()->port.changeBits = 0;
    // Three characters and one line come in above the anchor: "cccc" goes from offset 10 to 13 and
    // from top 20 to 30, and the exclusion has to follow by the same 10.
    InsertText(DocRef(), u"xx\r", 3, 0, kInsertBulk, 0, 0);
    Layout();
    EXPECT_EQ(Doc()->anchoredExclusions ? GetRecordCount(Doc()->anchoredExclusions) : 0, 1);
    EXPECT_EQ(Exclusion(1), (Rect{30, 150, 50, 200}));
    EXPECT_EQ(LineAt(13).rect.top, 30);
    EXPECT_EQ(Doc()->port.changeBits & kPortExclusionBit, kPortExclusionBit);
}

TEST_F(ExclusionLayoutTest, AnAnchoredExclusionGoesWithItsLineOntoTheNextPage) {
    SetPageArea(Rect{0, 0, 30, 200});  // three lines a page
    RepeatPages(20);
    // Starts far below the text, so it narrows no line until its anchor line brings it up.
    SetExclusions({Rect{1000, 150, 1010, 200}});
    SetText(u"aaaa\rbbbb\rcccc\rdddd");
    Anchor(15, 1);  // "dddd", the first line of the second page
    Layout();
    // A page is 30 high and the gap 20, so the second page begins at 50.
    EXPECT_EQ(LineAt(15).rect.top, 50);
    EXPECT_EQ(LineAt(15).container, 1);
    EXPECT_EQ(Exclusion(1), (Rect{50, 150, 60, 200}));
}

TEST_F(ExclusionLayoutTest, ALineWithNoRoomMovesDownInAWrappingAreaOrOnToTheNextPage) {
    struct Case {
        const char* name;
        bool wraps;
        bool repeats;
        std::int64_t top;
        std::int64_t container;
    };
    const Case cases[] = {
        {"wrapping area", true, false, 50, 0},
        {"next page", false, true, 120, 1},
        {"single rectangle, nowhere further", false, false, 50, 0},
    };
    for (const Case& c : cases) {
        const Rect page{0, 0, 100, 200};
        if (c.wraps) {
            // A component without height makes the area a wrapping one.
            SetPageArea(page, {page, Rect{100, 0, 100, 200}});
        } else {
            SetPageArea(page);
        }
        // The cases share one document, so the repeating case must not hand its pages on to the
        // single rectangle after it.
        Doc()->docInfo.flags = 0;
        if (c.repeats) RepeatPages(20);
        SetExclusions({Rect{20, 0, 50, 200}});  // across the whole width
        SetText(u"aaaa\rbbbb\rcccc\rdddd");
        Relayout();
        // The breaks are the same in the three cases; only the place of the lines from "cccc" on
        // differs. It would stand at 20, where the exclusion begins, and goes to 50 below it, or
        // to 100 + 20 = 120 on the next page.
        EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15})) << c.name;
        EXPECT_EQ(LineAt(10).rect.top, c.top) << c.name;
        EXPECT_EQ(LineAt(10).container, c.container) << c.name;
        EXPECT_EQ(LineAt(15).rect.top, c.top + kLineHeight) << c.name;
    }
}

TEST_F(ExclusionLayoutTest, AnEmptyLineTakesTheFirstWideEnoughFreeInterval) {
    struct Case {
        const char* name;
        std::vector<Rect> exclusions;
        std::int16_t alignment;
        std::int64_t left;
        std::int64_t right;
    };
    const Case cases[] = {
        {"from the left", {Rect{0, 0, 10, 60}}, 0, 60, 200},
        {"past a narrow side", {Rect{0, 10, 10, 120}}, 0, 120, 200},
        {"left of a middle exclusion", {Rect{0, 80, 10, 120}}, 0, 0, 80},
        {"right-aligned: from the right", {Rect{0, 80, 10, 120}}, 2, 120, 200},
    };
    for (const Case& c : cases) {
        ParagraphRecord paragraph = BaseParagraph();
        paragraph.alignment = c.alignment;
        SetText(u"");
        StartParagraphRun(0, AddTestParagraph(paragraph));
        SetExclusions(c.exclusions);
        Relayout();
        const std::vector<LineRecord> records = Records();
        // An empty text still has one line record, which gives its line a place.
        ASSERT_EQ(records.size(), 1u) << c.name;
        // With no text to measure, the rectangle spans the whole interval chosen, as 0 to 80 left
        // of the middle exclusion. Right alignment searches from the other end and takes 120 to
        // 200.
        EXPECT_EQ(records[0].rect.left, c.left) << c.name;
        EXPECT_EQ(records[0].rect.right, c.right) << c.name;
        EXPECT_EQ(records[0].rect.top, 0) << c.name;
    }
}

TEST_F(ExclusionLayoutTest, WithoutAnExclusionLinesUseTheWholeWidth) {
    SetText(u"aaaa bbbb cccc dddd eeee");
    Layout();
    const std::vector<LineRecord> records = Records();
    // Nineteen characters and the space make exactly 200; "eeee" would need 240 and starts the
    // second line.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].rect.right, 200);  // "aaaa bbbb cccc dddd " with its space hanging
    EXPECT_EQ(records[0].flags & kLineEndsInterval, 0);
    // The counterpart of the anchored tests: a layout with no exclusion to move leaves the bit
    // clear.
    EXPECT_EQ(Doc()->port.changeBits & kPortExclusionBit, 0);
}

}  // namespace
}  // namespace TextEngine::Testing
