// Blocks after an edited block, when the text flows around an exclusion area: they are laid out
// again where they land instead of being shifted with the lines they had.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"

#include <vector>

namespace TextEngine::Testing {
namespace {

class ExclusionBlocksTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        SetRecordCount(Doc()->pageArea, 2);
        MemoryLock lock(Doc()->pageArea);
        lock.As<Rect>()[0] = lock.As<Rect>()[1] = Rect{0, 0, 1000, 50};  // five units a line
    }

    void SetExclusion(const Rect& rect) {
        SetRecordCount(Doc()->exclusionArea, 2);
        MemoryLock lock(Doc()->exclusionArea);
        lock.As<Rect>()[0] = lock.As<Rect>()[1] = rect;
    }
};

TEST_F(ExclusionBlocksTest, ABlockThatMovesUpOutOfTheExclusionTakesTheWholeWidthAgain) {
    Globals()->largestBlock = 16;
    SetExclusion(Rect{30, 0, 40, 30});  // beside the fourth line, at its left
    Put(u"aaaa\rbbbb\rcccc\rdd\rxxxxxxxxxx");
    ASSERT_EQ(BlockLengths(), (std::vector<std::int64_t>{15, 13}));  // "dd\r" begins block 1
    InvalidateTextRange(Doc(), 0, Doc()->textLength);
    LayoutText(Doc());
    std::vector<LineRecord> before = BlockLines(1);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before[0].rect.top, 30);
    ASSERT_EQ(before[0].rect.left, 30);  // "dd" fits right of the exclusion

    // Taking "bbbb\r" out of block 0 moves block 1 up by a line, clear of the exclusion.
    const OffsetRange range{5, 10};
    DeleteRanges(DocRef(), &range, 0);
    LayoutText(Doc());
    const std::vector<LineRecord> moved = BlockLines(1);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0].rect.top, 20);
    EXPECT_EQ(moved[0].rect.left, 0);

    // Exactly what a layout of the whole text gives.
    InvalidateTextRange(Doc(), 0, Doc()->textLength);
    LayoutText(Doc());
    const std::vector<LineRecord> full = BlockLines(1);
    ASSERT_EQ(moved.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(moved[i].offset, full[i].offset) << i;
        EXPECT_EQ(moved[i].rect, full[i].rect) << i;
        EXPECT_EQ(moved[i].flags, full[i].flags) << i;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
