// Words longer than their line, through the real port: the forced break falls between grapheme
// clusters (never inside a surrogate pair, before a combining mark or inside an emoji sequence),
// and no line but one holding a lone cluster is wider than the column.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TEClusterTestSupport.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

struct Face {
    const char16_t* family;
    bool screenplayFace;  // registered by the test (the fixed-pitch path)

    friend void PrintTo(const Face& face, std::ostream* out) {
        *out << (face.screenplayFace ? "the screenplay face" : "a proportional face");
    }
};

class ForcedBreakTest : public LayoutFixture, public ::testing::WithParamInterface<Face> {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        if (GetParam().screenplayFace && !PortTest::RegisterScreenplayFaces())
            GTEST_SKIP() << "Courier Prime is not installed";
        UsePortFace(GetParam().family);
    }

    // Lays the text out in a column of the width and checks every line.
    void CheckLines(const std::u16string& text, std::int64_t column) {
        SetPageArea(Rect{0, 0, 4000, column});
        LayOutNewText(text);
        const std::set<std::int64_t> boundaries = ClusterBoundaries(text);
        std::vector<std::int64_t> starts;
        for (const std::uint16_t offset : LineOffsets()) starts.push_back(offset);
        ASSERT_FALSE(starts.empty());
        starts.push_back(static_cast<std::int64_t>(text.size()));
        MemoryRef positionsRef = nullptr;
        const float* positions = GetCharPositions(Doc(), Block(), &positionsRef, nullptr);
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            const std::int64_t start = starts[i];
            const std::int64_t end = starts[i + 1];
            EXPECT_TRUE(boundaries.count(start)) << "line " << i << " starts inside a cluster at " << start;
            ASSERT_LT(start, end) << "line " << i << " is empty";
            const auto next = boundaries.upper_bound(start);
            const bool loneCluster = next != boundaries.end() && *next == end;
            const double width = positions[end] - positions[start];
            EXPECT_TRUE(loneCluster || width <= static_cast<double>(column))
                << "line " << i << " [" << start << ", " << end << ") is " << width << " wide";
        }
        ReleaseCharPositions(Doc(), positionsRef);
    }
};

TEST_P(ForcedBreakTest, LinesOfLongWordsStartAtClusterBoundariesAndFitTheColumn) {
    const struct {
        const char* name;
        std::u16string text;
    } cases[] = {
        {"emoji", Repeat(u"\U0001F600", 31)},
        {"letters with combining marks", Repeat(u"e\u0301", 31)},
        {"Devanagari conjuncts", Repeat(u"\u0915\u094D\u0937\u093F", 16)},
        {"zero-width-joiner sequences", Repeat(u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 12)},
        {"flags", Repeat(u"\U0001F1EB\U0001F1F7", 20)},
        {"spaceless CJK outside the basic plane", Repeat(u"\u4E2D\U00020000\u6587\U0002A6B2", 12)},
        {"ASCII then emoji", u"abcdefghijklm" + Repeat(u"\U0001F600", 12)},
    };
    // A wide column holds several clusters; a narrow one is narrower than the widest clusters, the
    // narrowest than any.
    for (const std::int64_t column : {100, 30, 4}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in a column " << column << " wide");
            CheckLines(c.text, column);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, ForcedBreakTest,
                         ::testing::Values(Face{u"Courier Korvel", true}, Face{u"DejaVu Sans", false}),
                         [](const ::testing::TestParamInfo<Face>& info) {
                             return info.param.screenplayFace ? std::string("FixedPitch")
                                                              : std::string("Proportional");
                         });

}  // namespace
}  // namespace TextEngine::Testing
