// Hit tests and carets on laid-out text of the fixed-pitch fixture (every unit 10 wide, lines 10
// high): pages that repeat downwards, and spaces that hang past the column edge.

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

class HitTestTest : public LayoutFixture {
protected:
    std::int64_t HitOffset(std::int64_t v, std::int64_t h) {
        const Point point{v, h};
        SelectionPoint out{};
        return DefaultPointToChar(Doc(), &point, 0, &out);
    }

    Rect Caret(std::int64_t offset) {
        Rect rect{};
        GetCaretRect(DocRef(), offset, &rect);
        return rect;
    }
};

// Pages 100 high (ten lines) repeating without gaps, the page area written straight into its
// shape as a reader or a caller of the shape operations leaves it: the extent has not been set
// from it before the layout.
TEST_F(HitTestTest, PointsBelowTheFirstPageLandOnTheirOwnPage) {
    SetPageArea({0, 0, 100, 50});
    RepeatPages(0);
    std::u16string text;
    for (int i = 0; i < 25; ++i) text += u"abcd\r";
    SetText(text);
    Layout();
    struct Case {
        std::int64_t v, h, offset;
    };
    // Line n starts at 5n; page 2 holds lines 10 to 19, page 3 lines 20 to 24 and the empty
    // last line.
    const std::vector<Case> cases{{5, 0, 0},     {95, 0, 45},    {105, 0, 50},  {155, 20, 77},
                                  {205, 0, 100}, {245, 10, 121}, {255, 0, 125}, {900, 0, 125}};
    for (const Case& c : cases) EXPECT_EQ(HitOffset(c.v, c.h), c.offset) << c.v << "," << c.h;
}

// "ab" and 20 spaces on a column 50 wide, then "cd": the spaces hang past the edge and the line
// breaks after them.
class HangingSpacesTest : public HitTestTest {
protected:
    void SetUp() override {
        HitTestTest::SetUp();
        SetPageArea({0, 0, 1000, 50});
        SetText(u"ab" + std::u16string(20, u' ') + u"cd");
        Layout();
        ASSERT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 22}));
    }
};

TEST_F(HangingSpacesTest, CaretsInHangingSpacesStayAtTheColumnEdge) {
    for (std::int64_t offset = 5; offset <= 21; ++offset) EXPECT_EQ(Caret(offset).left, 50) << offset;
    EXPECT_EQ(Caret(3).left, 30);
}

TEST_F(HangingSpacesTest, AClickAtACaretAnswersAnOffsetWithThatCaret) {
    for (std::int64_t offset = 0; offset <= 21; ++offset) {
        const Rect caret = Caret(offset);
        const std::int64_t hit = HitOffset(caret.top + 5, caret.left);
        EXPECT_EQ(Caret(hit).left, caret.left) << offset;
        EXPECT_EQ(hit, std::min<std::int64_t>(offset, 5)) << offset;
    }
    // Right of the column a click lands at the edge too.
    EXPECT_EQ(HitOffset(5, 300), 5);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

// Two columns side by side; the first line of the left one hangs 20 spaces past its edge, over
// the right column.
TEST_F(HitTestTest, SpacesHangingOverTheNextColumnDoNotTakeItsClicks) {
    SetPageArea({0, 0, 100, 110}, {{0, 0, 100, 50}, {0, 60, 100, 110}});
    Doc()->docInfo.flags |= kBreakAtBreakChars;  // the columns keep their height
    std::u16string text = u"ab" + std::u16string(20, u' ') + u"cd\r";
    for (int i = 0; i < 10; ++i) text += u"ef\r";
    text += u"ghij";
    SetText(text);
    Layout();
    // Ten lines fill the left column; the ninth "ef" starts the right one, beside the hanging line.
    const std::int64_t right = 22 + 3 + 8 * 3;
    const Rect caret = Caret(right);
    ASSERT_EQ(caret, (Rect{0, 60, 10, 61}));
    EXPECT_EQ(HitOffset(5, 70), right + 1);
}

// Over a grid of points round two side-by-side columns with a hanging line, each click lands on
// the line nearest the point, vertically first and then horizontally, measured to the line's
// rectangle inside its column.
TEST_F(HitTestTest, EveryClickLandsOnTheNearestLine) {
    SetPageArea({0, 0, 100, 110}, {{0, 0, 100, 50}, {0, 60, 100, 110}});
    Doc()->docInfo.flags |= kBreakAtBreakChars;
    std::u16string text = u"ab" + std::u16string(20, u' ') + u"cd\r";
    for (int i = 0; i < 12; ++i) text += std::u16string(1 + i % 4, u'e') + u"\r";
    text += u"ghij";
    SetText(text);
    Layout();
    struct Line {
        Rect rect;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    std::vector<Line> lines;
    {
        const TextBlock* block = Block();
        const detail::BlockLines records(block);
        for (std::int64_t i = 0; i < records.Count(); i = records.LastOfLine(i) + 1) {
            const std::int64_t last = records.LastOfLine(i);
            Rect rect = detail::InColumnRect(Doc(), records[i]);
            for (std::int64_t k = i + 1; k <= last; ++k) {
                const Rect segment = detail::InColumnRect(Doc(), records[k]);
                Rect merged;
                UnionExtent(&rect, &segment, &merged);
                rect = merged;
            }
            lines.push_back({rect, records.StartOf(block, i), records.EndOf(block, last)});
        }
    }
    const auto distance = [](const Rect& rect, std::int64_t v, std::int64_t h) {
        return std::pair{std::max<std::int64_t>({rect.top - v, v - (rect.bottom - 1), 0}),
                         std::max<std::int64_t>({rect.left - h, h - (rect.right - 1), 0})};
    };
    for (std::int64_t v = 1; v < 110; v += 3) {
        for (std::int64_t h = 1; h < 100; h += 3) {
            const Line* nearest = &lines.front();
            for (const Line& line : lines)
                if (distance(line.rect, v, h) < distance(nearest->rect, v, h)) nearest = &line;
            const std::int64_t hit = HitOffset(v, h);
            EXPECT_GE(hit, nearest->start) << v << "," << h;
            EXPECT_LE(hit, nearest->end) << v << "," << h;
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
