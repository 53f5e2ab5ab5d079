// The system direction and right-to-left lines in the line computation: the direction is checked
// when blocks are laid out (the first check of a document costs no second layout, a change marks
// every block), and a block that needs only its bounds keeps its lines in their display order.

#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineState.h"

#include <vector>

namespace TextEngine::Testing {
namespace {

class LayoutDirectionTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 100, 50});
        sBlockStarts = 0;
        Doc()->hooks.lineInitProc = [](Document*, LayoutState*, std::int64_t verb, std::int64_t) {
            if (verb == 0) ++sBlockStarts;
        };
    }
    static LineRecord Segment(std::uint16_t offset, std::uint16_t flags, std::int64_t left,
                              std::int64_t right) {
        LineRecord r{};
        r.offset = offset;
        r.flags = flags;
        r.rect = Rect{0, left, 10, right};
        return r;
    }

    static inline int sBlockStarts = 0;
};

TEST_F(LayoutDirectionTest, TheFirstLayoutChecksTheDirectionWithoutASecondPass) {
    ASSERT_EQ(Doc()->lastSystemDirection, 0);
    SetText(u"a\rb");
    Block()->flags = kBlockEditedFlags;
    ComputeLines(Doc(), Block(), nullptr, false);
    EXPECT_EQ(Doc()->lastSystemDirection, 1);
    EXPECT_EQ(sBlockStarts, 1);
    ComputeLines(Doc(), Block(), nullptr, false);
    LayoutText(Doc());
    EXPECT_EQ(sBlockStarts, 1);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, 0);
}

TEST_F(LayoutDirectionTest, LinesPlacedUnderTheOtherDirectionAreAllBuiltAgain) {
    SetText(u"a\rb\rc");
    Layout();
    {
        MemoryLock lock(Block()->lines);
        lock.As<LineRecord>()[0].rect.left = 7;  // still marked laid out
    }
    Doc()->lastSystemDirection = -1;
    Layout();
    EXPECT_EQ(Records()[0].rect.left, 0);
    EXPECT_EQ(Doc()->lastSystemDirection, 1);
}

TEST_F(LayoutDirectionTest, ABlockThatNeedsOnlyItsBoundsKeepsItsRightToLeftOrder) {
    SetText(u"abcdef");
    // "cd" and "ef" run right to left: "ef" stands left of "cd" already.
    const std::vector<LineRecord> placed{Segment(0, 0x0C00, 0, 20), Segment(2, kLineRightToLeft, 40, 60),
                                         Segment(4, 0x8000 | kLineRightToLeft, 20, 40)};
    SetLines(placed);
    Block()->flags = kBlockLinesValid | kBlockBoundsOnly;
    Block()->bounds = Rect{};
    ComputeLines(Doc(), Block(), nullptr, false);
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(records[i].rect, placed[i].rect) << i;
    EXPECT_EQ(Block()->bounds, (Rect{0, 0, 10, 60}));
    EXPECT_EQ(Block()->flags & kBlockBoundsOnly, 0);
    EXPECT_EQ(sBlockStarts, 0);
    EXPECT_EQ(Doc()->extent.bottom, 10);
}

class LayoutDirectionBlocksTest : public EditFixture {};

TEST_F(LayoutDirectionBlocksTest, AChangedDirectionMarksEveryBlockForLayout) {
    Globals()->largestBlock = 16;
    Put(std::u16string(40, u'x'));
    LayoutText(Doc());
    const std::int64_t count = GetRecordCount(Doc()->blocks);
    ASSERT_GE(count, 2);
    ASSERT_EQ(Doc()->lastSystemDirection, 1);
    Doc()->lastSystemDirection = -1;  // laid out under the other direction
    TextBlock first;
    GetRecord(Doc()->blocks, 0, &first);
    ComputeLines(Doc(), &first, nullptr, true);
    EXPECT_EQ(Doc()->lastSystemDirection, 1);
    for (std::int64_t i = 1; i < count; ++i) {
        TextBlock block;
        GetRecord(Doc()->blocks, i, &block);
        EXPECT_NE(block.flags & kBlockNeedsLayout, 0) << "block " << i;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
