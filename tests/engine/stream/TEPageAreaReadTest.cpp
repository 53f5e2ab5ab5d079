// Reading a page area keeps its stored bounds when they hold every page rectangle (the paper
// around a text column is the page period of repeating pages) and makes them again from the
// rectangles otherwise.

#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/shape/TEShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

struct PageAreaCase {
    std::string name;
    Rect storedBounds;
    std::vector<Rect> pages;
    Rect readBounds;
};

class PageAreaReadTest : public DocumentStreamFixture, public ::testing::WithParamInterface<PageAreaCase> {
protected:
    Document* TargetDoc(MemoryRef target) {
        return static_cast<Document*>(GetRecordPointer(target, 0, false));
    }
};

TEST_P(PageAreaReadTest, StoredBoundsAreKeptWhenTheyHoldTheRectangles) {
    const PageAreaCase& c = GetParam();
    SetPageArea(c.storedBounds, c.pages);
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, Save(DocRef(), {10})), kNoFailure);
    Document* read = TargetDoc(target);
    ASSERT_EQ(GetRecordCount(read->pageArea), static_cast<std::int64_t>(c.pages.size()) + 1);
    Rect bounds{};
    GetRecord(read->pageArea, 0, &bounds);
    EXPECT_EQ(bounds, c.readBounds);
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        Rect page{};
        GetRecord(read->pageArea, static_cast<std::int64_t>(i) + 1, &page);
        EXPECT_EQ(page, c.pages[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageAreaReadTest,
    ::testing::Values(
        // Letter paper around its text column.
        PageAreaCase{"PaperAroundTheColumn", {0, 0, 792, 612}, {{72, 108, 720, 540}}, {0, 0, 792, 612}},
        PageAreaCase{
            "UnionOfTheColumns", {10, 0, 100, 90}, {{10, 0, 100, 40}, {10, 50, 100, 90}}, {10, 0, 100, 90}},
        // Bounds that leave a rectangle out are made again.
        PageAreaCase{"BoundsMissingAColumn",
                     {10, 0, 100, 40},
                     {{10, 0, 100, 40}, {10, 50, 100, 90}},
                     {10, 0, 100, 90}},
        PageAreaCase{"EmptyBounds", {0, 0, 0, 0}, {{72, 108, 720, 540}}, {72, 108, 720, 540}}),
    [](const ::testing::TestParamInfo<PageAreaCase>& info) { return info.param.name; });

}  // namespace
}  // namespace TextEngine::Testing
