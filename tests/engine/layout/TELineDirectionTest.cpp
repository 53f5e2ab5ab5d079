// Right-to-left text when a line is accepted, on the fixed-width fixture: a right-to-left run of
// several segments is put in display order, a right-to-left paragraph places its runs from the
// right, and a line placed again keeps the order it was given.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"

#include <vector>

namespace TextEngine::Testing {
namespace {

class LineDirectionTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 1000, 200});
    }

    std::int64_t RightToLeftStyle(std::int64_t ascent) {
        StyleRecord style = BaseStyle();
        style.classFlags |= kClassRightToLeft;
        style.ascent = static_cast<std::int16_t>(ascent);  // tells the styles apart
        return AddTestStyle(style);
    }

    void RightToLeftParagraph() {
        ParagraphRecord paragraph = BaseParagraph();
        paragraph.paragraphReserved1 = -1;
        StartParagraphRun(0, AddTestParagraph(paragraph));
    }
};

TEST_F(LineDirectionTest, ARightToLeftRunOfSeveralSegmentsIsPlacedLastSegmentFirst) {
    SetText(u"abcdefgh");
    StartStyleRun(0, RightToLeftStyle(8));
    StartStyleRun(3, RightToLeftStyle(7));
    StartStyleRun(6, 0);
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].flags & kLineRightToLeft, kLineRightToLeft);
    EXPECT_EQ(records[1].flags & kLineRightToLeft, kLineRightToLeft);
    EXPECT_EQ(records[2].flags & kLineRightToLeft, 0);
    // "abc" and "def" swap places within their run; "gh" stays where it was.
    EXPECT_EQ(records[0].rect.left, 30);
    EXPECT_EQ(records[0].rect.right, 60);
    EXPECT_EQ(records[1].rect.left, 0);
    EXPECT_EQ(records[1].rect.right, 30);
    EXPECT_EQ(records[2].rect.left, 60);
    EXPECT_EQ(records[2].rect.right, 80);
}

TEST_F(LineDirectionTest, ALeftToRightLineIsLeftAsBuilt) {
    SetText(u"abcdef");
    StartStyleRun(3, AddTestStyle(BaseStyle()));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].rect.left, 0);
    EXPECT_EQ(records[1].rect.left, 30);
}

TEST_F(LineDirectionTest, ARightToLeftParagraphPlacesItsRunsFromTheRight) {
    SetText(u"abcdef");
    RightToLeftParagraph();
    StartStyleRun(3, RightToLeftStyle(8));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The left-to-right run "abc" comes first, at the right edge; "def" follows to its left.
    EXPECT_EQ(records[0].rect.left, 170);
    EXPECT_EQ(records[0].rect.right, 200);
    EXPECT_EQ(records[1].rect.left, 140);
    EXPECT_EQ(records[1].rect.right, 170);
}

TEST_F(LineDirectionTest, AroundAnExclusionEachIntervalsPartIsMirroredWithinItsInterval) {
    const Rect excluded{0, 80, 10, 120};
    SetRecordCount(Doc()->exclusionArea, 2);
    {
        MemoryLock lock(Doc()->exclusionArea);
        lock.As<Rect>()[0] = excluded;
        lock.As<Rect>()[1] = excluded;
    }
    SetText(u"aaaa bbbb cccc");
    RightToLeftParagraph();
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].rect.left, 30);  // "aaaa " at the right of [0, 80]
    EXPECT_EQ(records[0].rect.right, 80);
    EXPECT_EQ(records[1].rect.left, 150);  // "bbbb " at the right of [120, 200]
    EXPECT_EQ(records[1].rect.right, 200);
    EXPECT_EQ(records[2].rect.left, 160);  // below the exclusion: "cccc" at the page's right edge
    EXPECT_EQ(records[2].rect.right, 200);
}

TEST_F(LineDirectionTest, LinesPlacedAgainKeepTheirOrder) {
    SetText(u"abcdefgh");
    StartStyleRun(0, RightToLeftStyle(8));
    StartStyleRun(3, RightToLeftStyle(7));
    StartStyleRun(6, 0);
    Layout();
    const std::vector<LineRecord> before = Records();
    ReplaceLines(Doc(), Block(), 0, nullptr);
    const std::vector<LineRecord> after = Records();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].rect.left, before[i].rect.left) << i;
        EXPECT_EQ(after[i].rect.right, before[i].rect.right) << i;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
