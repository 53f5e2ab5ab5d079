/*
 * Checks how recorded page starts are searched, recognised and moved along with edits to the text.
 * The helpers turn plain lists of offsets into the manager's runs and back, so cases can be
 * written as numbers. ShiftPages changes the manager it is given, which is why each edit case
 * builds its own.
 */
#include "script/Pages/KVLockedPageStarts.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "script/Pages/KVLockedPageMgr.h"

namespace {

std::vector<std::int32_t> StartsOf(const KVLockedPageMgr& pages) {
    std::vector<std::int32_t> starts;
    for (const KVPageRun& run : pages.GetPageRuns()) starts.push_back(run.GetOffset());
    return starts;
}

void SetStarts(KVLockedPageMgr& pages, const std::vector<std::int32_t>& starts) {
    KVLockedPageMgr::Runs runs;
    // These tests look only at offsets, so index, level and label stay neutral. A start of -1
    // stands for one that is not set.
    for (const std::int32_t start : starts) runs.emplace_back(start, 0, 0, "");
    pages.SetPageRuns(runs);
}

TEST(KVLockedPageStartsTest, TheNextBreakIsTheFirstSetStartAfterTheOffsetInsideTheRange) {
    KVLockedPageMgr pages;
    SetStarts(pages, {0, 100, -1, 250, 400});
    // The arguments after the pages are the offset to search beyond, then the range's start and
    // end. Even from -1 the answer is 100, not the first page's 0.
    EXPECT_EQ(100, KVLockedPageStarts::NextLockedBreak(pages, -1, 0, 500));
    EXPECT_EQ(250, KVLockedPageStarts::NextLockedBreak(pages, 100, 0, 500));
    // 100 lies after the offset 0 but before the range begins at 200, so it is passed over.
    EXPECT_EQ(250, KVLockedPageStarts::NextLockedBreak(pages, 0, 200, 500));
    EXPECT_EQ(-1, KVLockedPageStarts::NextLockedBreak(pages, 100, 0, 250));  // the next one lies at the end
    EXPECT_EQ(-1, KVLockedPageStarts::NextLockedBreak(pages, 400, 0, 500));
    // The first page's start is never a break.
    SetStarts(pages, {0});
    EXPECT_EQ(-1, KVLockedPageStarts::NextLockedBreak(pages, -1, 0, 500));
}

TEST(KVLockedPageStartsTest, OnlyARecordedStartIsALockedPageStart) {
    KVLockedPageMgr pages;
    SetStarts(pages, {0, 100, 250});
    EXPECT_TRUE(KVLockedPageStarts::IsLockedPageStart(pages, 0));
    EXPECT_TRUE(KVLockedPageStarts::IsLockedPageStart(pages, 250));
    EXPECT_FALSE(KVLockedPageStarts::IsLockedPageStart(pages, 101));
}

TEST(KVLockedPageStartsTest, StartsFollowEditsAfterThem) {
    struct Case {
        std::int64_t delta;
        std::int64_t position;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {5, 100, {0, 100, 255}},    // an insertion at a start leaves it
        {5, 99, {0, 105, 255}},     // one before it moves it on
        {-20, 90, {0, 90, 230}},    // a deletion over a start moves it to the deletion
        {-10, 240, {0, 100, 240}},  // one ending after a start, likewise
    };
    for (const Case& c : cases) {
        KVLockedPageMgr pages;
        SetStarts(pages, {0, 100, 250});
        // For a deletion the position is where it begins: -20 at 90 covers 90 to 110, so the start
        // at 100 falls back to 90 while 250, beyond it, becomes 230.
        KVLockedPageStarts::ShiftPages(pages, c.delta, c.position);
        EXPECT_EQ(c.expected, StartsOf(pages)) << c.delta << " at " << c.position;
    }
}

TEST(KVLockedPageStartsTest, AStartNearTheLimitStaysInRange) {
    KVLockedPageMgr pages;
    SetStarts(pages, {0, std::numeric_limits<std::int32_t>::max() - 2});
    KVLockedPageStarts::ShiftPages(pages, 10, 5);
    // Adding 10 to a start 2 below the limit would overflow 32 bits, so the start stops at the
    // limit.
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), StartsOf(pages)[1]);
}

}  // namespace
