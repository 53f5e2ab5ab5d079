// The highlight region of laid-out selections, record by record: bounds first, then every
// component in the order the shape holds them. Multi-page and multi-column text, tabs and
// indents, right-aligned lines, several ranges at once, runs left out of the highlight and spaces
// hanging past a column edge (the highlight stops at the edge); the expected records pin the
// region exactly, so a faster way of adding and merging rectangles must give the same shape.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEGeometryTestUtil.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Added to the 100-high page, it makes the tops of repeated pages 120 apart: 0, 120, 240 and so
// on, which is where the components of the expected records start page by page.
constexpr std::int64_t kPageGap = 20;

struct HighlightCase {
    const char* name;
    // Run on the fixture before layout. The word class in the parameter also declares
    // HighlightShapeTest, which is defined only further down.
    std::function<void(class HighlightShapeTest&)> setUp;
    // Half-open offset spans: {100, 102} highlights the two units 100 and 101. They may overlap or
    // leave gaps.
    std::vector<OffsetRange> ranges;
    // Each Rect is top, left, bottom, right.
    std::vector<Rect> expected;  // record 0 (the bounds), then the components
};

// GoogleTest finds this overload through the namespace of HighlightCase and shows the case's name
// for the parameter.
void PrintTo(const HighlightCase& c, std::ostream* os) {
    *os << c.name;
}

// Since 7 and 39 share no factor, 39 paragraphs in a row take each length from 3 to 41 once, which
// is 858 units and 39 returns, 897 in all. The offsets and expected records of the cases are
// worked out from this text, so a change of a length or of the spacing moves them.
std::u16string Paragraphs(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        // Lengths from 3 to 41 units, so that some paragraphs wrap and others do not.
        const int length = 3 + (i * 7) % 39;
        // A space at every sixth unit gives lines a place to break. In a 24-unit paragraph the
        // first line of a 20-unit column ends after the space at index 17, so it holds 18 units
        // and the next word wraps.
        for (int j = 0; j < length; ++j)
            text += (j % 6 == 5) ? u' ' : static_cast<char16_t>(u'a' + (i + j) % 26);
        text += u'\r';
    }
    return text;
}

// The using declarations make these fixture members public, because the setUp functions of the
// cases are lambdas outside the class and reach it only through a reference.
class HighlightShapeTest : public LayoutFixture, public ::testing::WithParamInterface<HighlightCase> {
public:
    using LayoutFixture::BaseParagraph;
    using LayoutFixture::BaseStyle;
    using LayoutFixture::SetText;
    using LayoutFixture::StartStyleRun;

    // A column 200 wide holds 20 units of 10, and a page 100 high holds ten lines of 10.
    void OnePageColumn() {
        SetPageArea(Rect{0, 0, 100, 200});
        RepeatPages(kPageGap);
    }
    // The second column starts at 210, 10 past the right edge of the first, so a highlight that
    // ran over a column edge would show up in the records.
    void TwoColumns() {
        SetPageArea(Rect{0, 0, 100, 410}, {Rect{0, 0, 100, 200}, Rect{0, 210, 100, 410}});
        RepeatPages(kPageGap);
    }
    void Text(int paragraphs) { SetText(Paragraphs(paragraphs)); }
    // "ab" and 20 spaces on a column 50 wide, hanging past its edge, then the rest on the next
    // line.
    void HangingSpaces(const std::u16string& rest) {
        // Five units fill this column, yet "ab" and its 20 spaces stay on the first line, so rest
        // begins at offset 22 at the left of the second line.
        SetPageArea(Rect{0, 0, 1000, 50});
        SetText(u"ab" + std::u16string(20, u' ') + rest);
    }
    void ParagraphFrom(std::int64_t offset, const ParagraphRecord& record) {
        StartParagraphRun(offset, AddTestParagraph(record));
    }
    // Changes record 0 in place and starts no new run, so it applies wherever the text already
    // uses that record. Call it before layout, as the setUp functions do.
    void SetFirstParagraph(const ParagraphRecord& record) {
        MemoryLock lock(Doc()->paragraphs);
        lock.As<ParagraphRecord>()[0] = record;
    }
    void StyleFrom(std::int64_t offset, const StyleRecord& record) {
        StartStyleRun(offset, AddTestStyle(record));
    }
    // Only the left and right of this area, -30 and 250, show in the expected records. Its bottom
    // at 400 does not cut the highlight, which goes on to 500.
    void HighlightToVisibleEdge() {
        const Rect visible{0, -30, 400, 250};
        SetShapeRect(Doc()->visibleArea, &visible);
        Doc()->docInfo.flags |= 0x0080;
    }

    // The count includes record 0, so the result lines up index by index with the expected list,
    // bounds first.
    std::vector<Rect> Records(MemoryRef shape) {
        std::vector<Rect> records(static_cast<std::size_t>(GetRecordCount(shape)));
        for (std::size_t i = 0; i < records.size(); ++i)
            GetRecord(shape, static_cast<std::int64_t>(i), &records[i]);
        return records;
    }

    // The text is laid out first because the region is built from line positions. The selection is
    // then marked stale before the update, so that the region read back belongs to these ranges.
    std::vector<Rect> Highlight(const std::vector<OffsetRange>& ranges) {
        Layout();
        SetSelectionRanges(ranges);
        MarkSelectionStale(Doc(), CaretHiding::kKeep);
        UpdateHighlightRegion(Doc());
        return Records(Doc()->highlight);
    }
};

TEST_P(HighlightShapeTest, BuildsTheSameRecords) {
    const HighlightCase& c = GetParam();
    c.setUp(*this);
    const std::vector<Rect> records = Highlight(c.ranges);
    EXPECT_EQ(records, c.expected);
}

// The first line starts at 20 + 15 = 35, so a highlight from offset 1, one 10-wide unit further,
// has its left edge at 45.
ParagraphRecord Indented(const ParagraphRecord& base) {
    ParagraphRecord record = base;
    record.leftIndent = 20;
    record.firstIndent = 15;
    record.rightIndent = 10;
    record.defaultTabSpacing = 24;
    return record;
}

ParagraphRecord RightAligned(const ParagraphRecord& base) {
    ParagraphRecord record = base;
    record.alignment = 2;
    return record;
}

// Components run by top, then by left, not in text order. Lines that touch and span the same width
// form one component; a partial first or last line stays apart. In ManyPages offset 7 is three
// units into the second paragraph, which starts at 4, hence {10, 30, 20, 200} before the
// full-width {20, 0, 100, 200}.
const HighlightCase kCases[] = {
    {"ManyPages",
     [](HighlightShapeTest& t) {
         t.OnePageColumn();
         t.Text(60);
     },
     {{7, 1300}},
     {{10, 0, 1100, 200},
      {10, 30, 20, 200},
      {20, 0, 100, 200},
      {120, 0, 220, 200},
      {240, 0, 340, 200},
      {360, 0, 460, 200},
      {480, 0, 580, 200},
      {600, 0, 700, 200},
      {720, 0, 820, 200},
      {840, 0, 940, 200},
      {960, 0, 1060, 200},
      {1080, 0, 1090, 200},
      {1090, 0, 1100, 10}}},
    {"AllOfManyPages",
     [](HighlightShapeTest& t) {
         // The 60 paragraphs come to 897 + 462 = 1359 units, so the range covers the whole text,
         // and its last page is filled for five lines only.
         t.OnePageColumn();
         t.Text(60);
     },
     {{0, 1359}},
     {{0, 0, 1130, 200},
      {0, 0, 100, 200},
      {120, 0, 220, 200},
      {240, 0, 340, 200},
      {360, 0, 460, 200},
      {480, 0, 580, 200},
      {600, 0, 700, 200},
      {720, 0, 820, 200},
      {840, 0, 940, 200},
      {960, 0, 1060, 200},
      {1080, 0, 1130, 200}}},
    {"TwoColumns",
     [](HighlightShapeTest& t) {
         // Offset 12 is eight units into the second line, so the first column starts at {10, 80,
         // 20, 200}. The second column comes before it in the list, although its text is later,
         // because its top is 0.
         t.TwoColumns();
         t.Text(70);
     },
     {{12, 1500}},
     {{0, 0, 650, 410},
      {0, 210, 100, 410},
      {10, 80, 20, 200},
      {20, 0, 100, 200},
      {120, 0, 220, 200},
      {120, 210, 220, 410},
      {240, 0, 340, 200},
      {240, 210, 340, 410},
      {360, 0, 460, 200},
      {360, 210, 460, 410},
      {480, 0, 580, 200},
      {480, 210, 580, 410},
      {600, 0, 650, 200}}},
    {"TabsAndIndents",
     [](HighlightShapeTest& t) {
         t.OnePageColumn();
         t.SetText(u"ab\tcd\tef gh ij\tkl mn op qr st\r\tone\ttwo\tthree four five six\rlast line\r");
         t.SetFirstParagraph(Indented(t.BaseParagraph()));
     },
     {{1, 52}},
     {{0, 0, 40, 200}, {0, 45, 10, 200}, {10, 0, 30, 200}, {30, 20, 40, 165}}},
    {"RightAligned",
     [](HighlightShapeTest& t) {
         // The first three paragraphs take 4, 11 and 18 units, so the right-aligned run begins
         // exactly at the fourth, offset 33. The last line of the highlight starts at 20 instead
         // of the column's left edge.
         t.OnePageColumn();
         t.Text(12);
         t.ParagraphFrom(33, RightAligned(t.BaseParagraph()));
     },
     {{20, 200}},
     {{20, 0, 170, 200}, {20, 50, 30, 200}, {30, 0, 100, 200}, {120, 0, 160, 200}, {160, 20, 170, 30}}},
    {"SeveralRanges",
     [](HighlightShapeTest& t) {
         // Offset 3 is the first paragraph's return, and highlighting it fills the line from 30 to
         // the column edge. The range {100, 102} lies inside one line and gives a component just
         // 20 wide.
         t.TwoColumns();
         t.Text(50);
     },
     {{3, 40}, {100, 102}, {150, 620}, {700, 1010}},
     {{0, 0, 460, 410},
      {0, 30, 10, 200},
      {10, 0, 30, 200},
      {10, 210, 100, 410},  // the first line's hanging space stops at the column edge
      {30, 0, 40, 70},
      {70, 100, 80, 120},
      {120, 0, 220, 200},
      {120, 210, 220, 410},
      {240, 0, 270, 200},
      {240, 210, 340, 410},
      {270, 0, 280, 50},
      {320, 120, 330, 200},
      {330, 0, 340, 200},
      {360, 0, 460, 200},
      {360, 210, 370, 410},
      {370, 210, 380, 260}}},
    {"RunsNotHighlighted",
     [](HighlightShapeTest& t) {
         t.OnePageColumn();
         t.Text(40);
         StyleRecord hidden = t.BaseStyle();
         hidden.classFlags |= kClassNotHighlighted;
         // The run covers 50 to 58, where style 0 resumes. The line at top 30 starts at offset 33,
         // so 17 units remain and it ends at 170; the line at top 40 lies wholly in the run and
         // leaves a gap before the component at 50.
         t.StyleFrom(50, hidden);
         t.StartStyleRun(58, 0);
         t.StyleFrom(300, hidden);
         t.StartStyleRun(420, 0);
     },
     {{10, 700}},
     {{10, 0, 570, 200},
      {10, 60, 20, 200},
      {20, 0, 30, 200},
      {30, 0, 40, 170},
      {50, 0, 100, 200},
      {120, 0, 220, 200},
      {240, 0, 250, 140},
      {330, 50, 340, 200},
      {360, 0, 460, 200},
      {480, 0, 560, 200},
      {560, 0, 570, 120}}},
    // Ranges that start and end inside the runs left out, one overlapping the other: only the
    // runs they meet are taken out, each once.
    {"RunsNotHighlightedMetInPart",
     [](HighlightShapeTest& t) {
         t.OnePageColumn();
         t.Text(40);
         StyleRecord hidden = t.BaseStyle();
         hidden.classFlags |= kClassNotHighlighted;
         t.StyleFrom(50, hidden);
         t.StartStyleRun(58, 0);
         t.StyleFrom(300, hidden);
         t.StartStyleRun(420, 0);
         // This run starts past 450, the end of the last range, so it must not affect the result.
         t.StyleFrom(600, hidden);
     },
     {{54, 310}, {305, 450}},
     {{50, 0, 370, 200},
      {50, 0, 100, 200},
      {120, 0, 220, 200},
      {240, 0, 250, 140},
      {330, 50, 340, 200},
      {360, 0, 370, 150}}},
    {"ToTheVisibleEdge",
     [](HighlightShapeTest& t) {
         t.OnePageColumn();
         t.Text(40);
         t.HighlightToVisibleEdge();
     },
     {{5, 600}},
     {{10, -30, 500, 250},
      {10, 10, 20, 250},
      {20, -30, 100, 250},
      {120, -30, 220, 250},
      {240, -30, 340, 250},
      {360, -30, 460, 250},
      {480, -30, 490, 250},
      {490, 0, 500, 150}}},
    {"LongTextOverPages",
     [](HighlightShapeTest& t) {
         // Offset 4500 is 5 * 897 + 15, the start of a paragraph, so the highlight ends with a
         // full line and the last component needs no partial line after it.
         t.OnePageColumn();
         t.Text(200);
     },
     {{3, 4500}},
     {{0, 0, 3790, 200},    {0, 30, 10, 200},     {10, 0, 100, 200},    {120, 0, 220, 200},
      {240, 0, 340, 200},   {360, 0, 460, 200},   {480, 0, 580, 200},   {600, 0, 700, 200},
      {720, 0, 820, 200},   {840, 0, 940, 200},   {960, 0, 1060, 200},  {1080, 0, 1180, 200},
      {1200, 0, 1300, 200}, {1320, 0, 1420, 200}, {1440, 0, 1540, 200}, {1560, 0, 1660, 200},
      {1680, 0, 1780, 200}, {1800, 0, 1900, 200}, {1920, 0, 2020, 200}, {2040, 0, 2140, 200},
      {2160, 0, 2260, 200}, {2280, 0, 2380, 200}, {2400, 0, 2500, 200}, {2520, 0, 2620, 200},
      {2640, 0, 2740, 200}, {2760, 0, 2860, 200}, {2880, 0, 2980, 200}, {3000, 0, 3100, 200},
      {3120, 0, 3220, 200}, {3240, 0, 3340, 200}, {3360, 0, 3460, 200}, {3480, 0, 3580, 200},
      {3600, 0, 3700, 200}, {3720, 0, 3790, 200}}},
    {"ManyRangesOverColumns",
     [](HighlightShapeTest& t) {
         // The single unit left out between 300 and 301 shows as a hole 10 wide, from 140 to 150
         // in the line at top 120. Offset 1131 is again the start of a paragraph, 897 + 234.
         t.TwoColumns();
         t.Text(200);
         t.ParagraphFrom(1131, RightAligned(t.BaseParagraph()));
     },
     {{5, 300}, {301, 302}, {350, 1500}, {1600, 2900}, {2950, 2990}, {3000, 4400}},
     {{0, 0, 1900, 410},      {0, 210, 100, 410},     {10, 10, 20, 200},      {20, 0, 100, 200},
      {120, 0, 130, 140},     {120, 150, 130, 160},   {120, 210, 220, 410},   {160, 50, 170, 200},
      {170, 0, 220, 200},     {240, 0, 340, 200},     {240, 210, 340, 410},   {360, 0, 460, 200},
      {360, 210, 460, 410},   {480, 0, 580, 200},     {480, 210, 580, 410},   {600, 0, 650, 200},
      {610, 380, 620, 410},   {620, 210, 700, 410},   {720, 0, 820, 200},     {720, 210, 820, 410},
      {840, 0, 940, 200},     {840, 210, 940, 410},   {960, 0, 1060, 200},    {960, 210, 1060, 410},
      {1080, 0, 1180, 200},   {1080, 210, 1180, 410}, {1200, 0, 1230, 200},   {1200, 290, 1210, 410},
      {1210, 210, 1300, 410}, {1230, 20, 1240, 120},  {1260, 90, 1270, 200},  {1270, 0, 1290, 200},
      {1290, 30, 1300, 160},  {1320, 0, 1420, 200},   {1320, 210, 1420, 410}, {1440, 0, 1540, 200},
      {1440, 210, 1540, 410}, {1560, 0, 1660, 200},   {1560, 210, 1660, 410}, {1680, 0, 1780, 200},
      {1680, 210, 1780, 410}, {1800, 0, 1890, 200},   {1890, 20, 1900, 40}}},
    {"HangingSpacesAcrossTheBreak",
     [](HighlightShapeTest& t) { t.HangingSpaces(u"cd"); },
     {{1, 23}},
     {{0, 0, 20, 50}, {0, 10, 10, 50}, {10, 0, 20, 10}}},
    {"HangingSpacesOverSeveralLines",
     [](HighlightShapeTest& t) { t.HangingSpaces(u"cd\rxy"); },
     {{1, 27}},
     {{0, 0, 30, 50}, {0, 10, 10, 50}, {10, 0, 20, 50}, {20, 0, 30, 20}}},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Selections, HighlightShapeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HighlightCase>& info) { return info.param.name; });

// ---- One line into a given shape ----------------------------------------------------------

class LineHighlightTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 100, 200});
        SetText(u"abcdef ghij\rklmn\r");
        Layout();
    }
    // Only the offset is filled in, with the stale flag; the tests read x after
    // LocateSelectionPoint has run.
    SelectionPoint Located(std::int64_t offset) {
        SelectionPoint point{};
        point.offset = offset;
        point.flags = kPointStale;
        LocateSelectionPoint(Doc(), &point);
        return point;
    }
    // Writes the records as given, bounds included, so a test can store a shape whose bounds or
    // order do not fit its components. The count is set before the lock so that there is room for
    // the copy. The caller disposes of the shape.
    Shape StoredShape(const std::vector<Rect>& records) {
        Shape shape = NewShape(Doc()->globals->memory, nullptr);
        SetRecordCount(shape, static_cast<std::int64_t>(records.size()));
        MemoryLock lock(shape);
        std::copy(records.begin(), records.end(), lock.As<Rect>());
        return shape;
    }
    static std::vector<Rect> Records(Shape shape) {
        std::vector<Rect> records(static_cast<std::size_t>(GetRecordCount(shape)));
        for (std::size_t i = 0; i < records.size(); ++i)
            GetRecord(shape, static_cast<std::int64_t>(i), &records[i]);
        return records;
    }
};

TEST_F(LineHighlightTest, TheLinesPartMergesWithTheShapesComponents) {
    // A stored shape: the band below the first line across the page, and one far below.
    Shape shape = StoredShape({{10, 0, 300, 200}, {10, 0, 20, 200}, {290, 0, 300, 200}});
    const SelectionPoint start = Located(0);
    Rect page{0, 0, 100, 200};
    // There is no end point, so the part runs from the start's x to the right of the page
    // rectangle, 0 to 200, although the text is only 11 units wide. The offsets 0 to 12 take in
    // the line's return.
    AddLineHighlight(Doc(), Block(), shape, &start, nullptr, start.x, &page, 0, 12);
    // From the line start to the page edge: the width of the band below, so the two merge.
    EXPECT_EQ(Records(shape), (std::vector<Rect>{{0, 0, 300, 200}, {0, 0, 20, 200}, {290, 0, 300, 200}}));
    DisposeShape(shape);
}

TEST_F(LineHighlightTest, AnEmptyPartLeavesTheShapeAsItWas) {
    // Records out of order and with bounds that are not their union stay exactly as they are.
    const std::vector<Rect> stored{{0, 0, 5, 5}, {50, 0, 60, 10}, {20, 0, 30, 10}};
    Shape shape = StoredShape(stored);
    const SelectionPoint point = Located(3);
    // Start and end are the same point and the offsets are both 3, so there is nothing to add.
    // Bounds worked out afresh would be {20, 0, 60, 10}, and the comparison would catch that as
    // well as a reordering.
    AddLineHighlight(Doc(), Block(), shape, &point, &point, point.x, nullptr, 3, 3);
    EXPECT_EQ(Records(shape), stored);
    DisposeShape(shape);
}

}  // namespace
}  // namespace TextEngine::Testing
