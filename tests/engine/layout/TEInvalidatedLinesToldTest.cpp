// A block whose lines an invalidation (a format change over part of it) marked for a full layout
// is built again from nothing; the lines it showed stand on the page until they are drawn over.
// The layout tells where each old line stood that no new line stands on exactly as it did, so a
// page whose text came to end higher (a line pushed onto the next page) is repainted under its new
// last line.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TESelection.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

// The bands linesChangedProc was told (document units), whole width.
std::vector<std::pair<std::int64_t, std::int64_t>> sTold;

void RecordTold(Document*, std::int64_t top, std::int64_t bottom, std::int64_t, std::int64_t) {
    sTold.emplace_back(top, bottom);
}

class InvalidatedLinesToldTest : public LayoutFixture {
protected:
    // Eight one-letter paragraphs on pages of five lines (10 high, 20 apart): "a" to "e" fill the
    // first page, "f" to "h" stand on the second.
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 50, 100});
        RepeatPages(20);
        LayOutNewText(u"a\rb\rc\rd\re\rf\rg\rh");
        Doc()->hooks.linesChangedProc = &RecordTold;
        sTold.clear();
    }

    // Whether every row of the rectangle lies in some told band.
    static bool Told(const Rect& rect) {
        std::int64_t from = rect.top;
        for (bool grown = true; grown && from < rect.bottom;) {
            grown = false;
            for (const auto& [top, bottom] : sTold) {
                if (top <= from && bottom > from) {
                    from = bottom;
                    grown = true;
                }
            }
        }
        return from >= rect.bottom;
    }
};

TEST_F(InvalidatedLinesToldTest, AFormatChangeLaidOutWholeTellsWhereItsOldLinesStood) {
    const struct {
        const char* name;
        std::int64_t paragraph;  // whose letter takes the taller style
        std::int64_t ascent;
    } cases[] = {
        // The first page's last line no longer fits: it goes to the next page, and the first page's
        // text ends a line higher.
        {"the last line of the first page made too tall for it", 4, 13},
        {"a line in the middle of the first page made taller", 2, 13},
        // The first page stands; the second page's lines move down.
        {"the first line of the second page made taller", 5, 18},
    };
    const StyleRecord base = BaseStyle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh document.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        const std::vector<LineRecord> before = Records();
        ASSERT_EQ(8u, before.size());
        ASSERT_EQ(0, before[4].container);
        ASSERT_EQ(1, before[5].container);
        // As a format change does it: the runs change and the range's blocks are invalidated.
        StyleRecord taller = base;
        taller.ascent = static_cast<std::int16_t>(c.ascent);
        const std::int64_t style = AddTestStyle(taller);
        const std::int64_t at = 2 * c.paragraph;
        StartStyleRun(at, style);
        StartStyleRun(at + 1, 0);
        InvalidateTextRange(Doc(), at, at + 1);
        ASSERT_FALSE(Block()->flags & kBlockLinesValid);
        Layout(false);
        const std::vector<LineRecord> after = Records();
        for (const LineRecord& line : before) {
            if (std::find(after.begin(), after.end(), line) != after.end()) continue;
            EXPECT_TRUE(Told(line.rect)) << "the old line at " << line.offset << " (" << line.rect.top << "-"
                                         << line.rect.bottom << ") was not told";
        }
        for (const LineRecord& line : after)
            EXPECT_TRUE(Told(line.rect)) << "the new line at " << line.offset << " was not told";
    }
}

}  // namespace
}  // namespace TextEngine::Testing
