// Clicks on grapheme clusters (a letter and its combining mark, emoji sequences, a flag, a
// surrogate pair, a Devanagari conjunct, Hangul jamo), laid out and measured through the real
// port: every offset a point answers is a cluster boundary, the nearer one by the cluster's
// measured halves, also where one cluster is wider than the column. Drags of the fixed-width
// fixture end on cluster boundaries too.

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TEOffsetQueries.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TEClusterTestSupport.h"
#include "tests/engine/support/TELayoutTestFixture.h"
#include "tests/engine/support/TEPointerFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

struct ClusterCase {
    const char* name;
    std::u16string cluster;
    const char16_t* family;  // a proportional face that draws it
};

const ClusterCase kClusters[] = {
    {"a letter and its combining acute", u"e\u0301", u"Noto Sans"},
    {"a family emoji sequence", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"Noto Sans"},
    {"a regional-indicator flag", u"\U0001F1EB\U0001F1F7", u"Noto Sans"},
    {"a surrogate pair", u"\U00020000", u"Noto Sans CJK SC"},
    {"a Devanagari conjunct", u"\u0915\u094D\u0937\u093F", u"Noto Sans Devanagari"},
    {"Hangul jamo", u"\u1100\u1161\u11A8", u"Noto Sans CJK KR"},
};

enum class FaceKind { kFixedPitch, kProportional };

// A line of the laid-out block: its first segment's rectangle and its span of offsets.
struct LaidOutLine {
    Rect rect;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

class ClusterHitTest : public LayoutFixture, public ::testing::WithParamInterface<FaceKind> {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        if (GetParam() == FaceKind::kFixedPitch && !PortTest::RegisterScreenplayFaces())
            GTEST_SKIP() << "Courier Prime is not installed";
    }

    void LayOut(const ClusterCase& c, const std::u16string& text, std::int64_t column) {
        UsePortFace(GetParam() == FaceKind::kFixedPitch ? u"Courier Korvel" : c.family);
        SetPageArea(Rect{0, 0, 4000, column});
        LayOutNewText(text);
        mBoundaries = ClusterBoundaries(text);
        mLines.clear();
        const std::vector<LineRecord> starts = LineStarts();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::int64_t end = i + 1 < starts.size() ? starts[i + 1].offset : text.size();
            mLines.push_back({starts[i].rect, starts[i].offset, end});
        }
    }

    SelectionPoint Hit(std::int64_t v, std::int64_t h, std::int64_t flags = 0) {
        const Point point{v, h};
        SelectionPoint out{};
        DefaultPointToChar(Doc(), &point, flags, &out);
        return out;
    }

    static std::int64_t Middle(const LaidOutLine& line) { return (line.rect.top + line.rect.bottom) / 2; }

    std::int64_t CaretX(std::int64_t offset) {
        Rect rect{};
        GetCaretRect(DocRef(), offset, &rect);
        return rect.left;
    }

    // Clicks at every h across the line and some way beyond it, with each hit flag and through
    // the offset-at-point query: each answer is a cluster boundary, and plain clicks never
    // answer an earlier offset further right.
    void ClickAcross(const LaidOutLine& line, std::int64_t beyond) {
        const std::int64_t v = Middle(line);
        std::int64_t previous = -1;
        for (std::int64_t h = line.rect.left - 5; h <= line.rect.right + beyond; ++h) {
            const std::int64_t nearest = Hit(v, h).offset;
            const std::int64_t before = Hit(v, h, kHitBoundaryBefore).offset;
            const Point point{v, h};
            const std::int64_t queried = OffsetAtPoint(DocRef(), &point, nullptr);
            EXPECT_TRUE(mBoundaries.count(nearest)) << "h " << h << " answers " << nearest;
            EXPECT_TRUE(mBoundaries.count(before))
                << "h " << h << " answers " << before << " (boundary before)";
            EXPECT_TRUE(mBoundaries.count(queried)) << "h " << h << " queries " << queried;
            EXPECT_GE(nearest, previous) << "h " << h;
            previous = nearest;
        }
    }

    std::set<std::int64_t> mBoundaries;
    std::vector<LaidOutLine> mLines;
};

std::u16string TextOf(const ClusterCase& c) {
    return Repeat(c.cluster + u"a" + c.cluster + c.cluster + u" ", 6);
}

// Before, clicks on a cluster's inner units (fixed pitch) or at its left edge (proportional, where
// its inner units share that position) answered offsets inside it.
TEST_P(ClusterHitTest, ClicksAcrossEveryLineAnswerOnlyClusterBoundaries) {
    for (const ClusterCase& c : kClusters) {
        SCOPED_TRACE(c.name);
        LayOut(c, TextOf(c), 120);
        ASSERT_GT(mLines.size(), 1u);
        for (const LaidOutLine& line : mLines) ClickAcross(line, 20);
    }
}

// Each cluster inside a line: the last h of its left half answers its start, the first h of its
// right half (the exact middle included) its end, and with the boundary-before flag the last h on
// it still answers its start (before, points on its left half answered offsets inside it).
TEST_P(ClusterHitTest, AClickOnAClusterAnswersTheNearerOfItsTwoEdges) {
    for (const ClusterCase& c : kClusters) {
        SCOPED_TRACE(c.name);
        LayOut(c, TextOf(c), 120);
        for (const LaidOutLine& line : mLines) {
            const std::int64_t v = Middle(line);
            for (auto b = mBoundaries.lower_bound(line.start); b != mBoundaries.end() && *b < line.end; ++b) {
                const auto next = std::next(b);
                if (next == mBoundaries.end() || *next >= line.end) break;
                const std::int64_t left = CaretX(*b);
                const std::int64_t width = CaretX(*next) - left;
                if (width < 2) continue;
                SCOPED_TRACE(testing::Message() << "cluster [" << *b << ", " << *next << ") at " << left
                                                << ", " << width << " wide");
                EXPECT_EQ(Hit(v, left + (width - 1) / 2).offset, *b);
                EXPECT_EQ(Hit(v, left + (width + 1) / 2).offset, *next);
                EXPECT_EQ(Hit(v, left + width - 1, kHitBoundaryBefore).offset, *b);
                EXPECT_EQ(Hit(v, left).x, left - line.rect.left);
            }
        }
    }
}

// Clusters wider than a column a few points wide: each line holds one whole cluster, and a
// click anywhere on or beside it answers the line's start or end (before, a click at a
// proportional cluster's left edge answered an offset inside it).
TEST_P(ClusterHitTest, AClusterWiderThanTheColumnIsOneUnit) {
    const ClusterCase wide[] = {
        {"CJK ideographs", u"\u4E2D\u6587\u5B57", u"Noto Sans CJK SC"},
        {"family emoji sequences", Repeat(u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 3), u"Noto Sans"},
        {"Devanagari conjuncts", Repeat(u"\u0915\u094D\u0937\u093F", 3), u"Noto Sans Devanagari"},
    };
    for (const ClusterCase& c : wide) {
        SCOPED_TRACE(c.name);
        LayOut(c, c.cluster, 3);
        std::set<std::int64_t> starts;
        for (const LaidOutLine& line : mLines) {
            starts.insert(line.start);
            ClickAcross(line, 30);
            for (std::int64_t h = -5; h <= 40; ++h) {
                const std::int64_t offset = Hit(Middle(line), h).offset;
                EXPECT_TRUE(offset == line.start || offset == line.end) << "h " << h << " answers " << offset;
            }
        }
        std::set<std::int64_t> clusterStarts = mBoundaries;
        clusterStarts.erase(std::prev(clusterStarts.end()));
        EXPECT_EQ(starts, clusterStarts);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, ClusterHitTest,
                         ::testing::Values(FaceKind::kFixedPitch, FaceKind::kProportional),
                         [](const ::testing::TestParamInfo<FaceKind>& info) {
                             return info.param == FaceKind::kFixedPitch ? std::string("FixedPitch")
                                                                        : std::string("Proportional");
                         });

// "x", a family emoji sequence (8 units), "y", a flag (4 units), "z" on one line of the
// fixed-width fixture, where every unit of a pair is 10 wide.
class ClusterDragTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        mText = u"x\U0001F468\u200D\U0001F469\u200D\U0001F467y\U0001F1EB\U0001F1F7z";
        Write(mText);
        mBoundaries = ClusterBoundaries(mText);
    }

    std::u16string mText;
    std::set<std::int64_t> mBoundaries;
};

// Before, a drag ended between the units of a pair wherever the pointer lay on its second half.
TEST_F(ClusterDragTest, DragsFromAndToAnyPointEndOnClusterBoundaries) {
    for (std::int64_t from = 0; from <= 160; from += 4) {
        for (std::int64_t to = 0; to <= 160; to += 4) {
            Down(5, from);
            Move(5, (from + to) / 2);
            Move(5, to);
            Up();
            for (const OffsetRange& range : Selection()) {
                EXPECT_TRUE(mBoundaries.count(range.start)) << from << " to " << to << ": " << range.start;
                EXPECT_TRUE(mBoundaries.count(range.end)) << from << " to " << to << ": " << range.end;
            }
        }
    }
}

// A carriage return and the line feed after it are one cluster: a drag right of the paragraph's
// end takes both, and a click there lands before them (before, both answered the offset between
// them).
TEST_F(ClusterDragTest, DraggingPastAReturnAndLineFeedTakesThePair) {
    Write(u"ab\r\ncd");
    Down(5, 0);
    Move(5, 150);
    Up();
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{0, 4}}));
    Click(5, 150);
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{2, 2}}));
}

}  // namespace
}  // namespace TextEngine::Testing
