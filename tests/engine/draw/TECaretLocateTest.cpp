// Where the caret of a selection point an edit left stale is drawn: located again for the lines as
// they stand, on the fixed-width layout fixture (units 10 wide, lines 10 high).

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TextEngine::Testing {
namespace {

class CaretLocateTest : public LayoutFixture {
protected:
    // The caret's place as the caret procedure records it (bottom and x in one word).
    std::int64_t CaretPlaceOf(SelectionPoint point) {
        Doc()->caretCache = 0;
        DefaultCaret(Doc(), &point, kCaretLocate);
        return static_cast<std::int64_t>(Doc()->caretCache);
    }
};

// A paint locates the caret several times over the same lines, and once the lines move the same
// stale point is located where they now put it, as a point located for the first time is.
TEST_F(CaretLocateTest, AStalePointIsLocatedAgainWhenTheLinesMove) {
    SetPageArea(Rect{0, 0, 4000, 200});
    LayOutNewText(u"aaaa bbbb cccc dddd eeee ffff gggg");
    SelectionPoint point{};
    point.offset = 12;
    point.flags = kPointStale;
    const std::int64_t wide = CaretPlaceOf(point);
    ASSERT_NE(0, wide);
    EXPECT_EQ(wide, CaretPlaceOf(point));
    // Half the width: the offset lies on a later line, further left.
    SetPageArea(Rect{0, 0, 4000, 100});
    LayOutNewText(u"aaaa bbbb cccc dddd eeee ffff gggg");
    ASSERT_GT(LineStarts().size(), 3u);
    const std::int64_t narrow = CaretPlaceOf(point);
    EXPECT_NE(wide, narrow);
    SelectionPoint unseen = point;
    unseen.unitStart = 3;
    EXPECT_EQ(narrow, CaretPlaceOf(unseen));
    // A point that is not stale is drawn where it says, whatever was located before.
    SelectionPoint located = point;
    located.flags = 0;
    located.lineIndex = 0;
    located.x = 30;
    EXPECT_EQ(CaretPlaceOf(located) & 0xFFFFFFFF, 30);
}

}  // namespace
}  // namespace TextEngine::Testing
