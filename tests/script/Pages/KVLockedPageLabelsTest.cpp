// Locking pages and labelling them on fixed pages: A-pages, lock levels, folded pages, unlocking,
// finding a page by its label.

#include "script/Pages/KVLockedPageMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

// Pages that begin at fixed offsets, without layout.
class FixedPages : public KVPageIndexProvider {
public:
    // The starts must be in ascending order, because the page lookup is a binary search, and there
    // must be at least one, because GetPageStart clamps to the last. Tests that assign only starts
    // later leave length as it was.
    FixedPages(std::vector<int> starts, int length) : starts(std::move(starts)), length(length) {}

    int GetPageCount(Layout) override { return static_cast<int>(starts.size()); }
    // Takes the last page that starts at or before the offset. With starts 0, 100, 200, offset 150
    // finds 200 as the first later start, at place 2, so the answer is page 1; offset 100 also
    // answers 1. An offset before the first start answers 0.
    int GetPageIndexAt(int offset, Layout) override {
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        return std::max(0, static_cast<int>(after - starts.begin()) - 1);
    }
    // A page past the end answers the last start. So does a negative page, because the cast turns
    // it into a huge unsigned number before the clamp.
    int GetPageStart(int page) override {
        return starts[std::clamp<std::size_t>(static_cast<std::size_t>(page), 0, starts.size() - 1)];
    }
    std::vector<int> GetPageStarts() override { return starts; }
    int GetTextLength() override { return length; }
    int GetFirstPageNumber() override { return 1; }
    int GetSelectionParagraphStart() override { return paragraphStart; }
    // Only counts the calls. The page starts stay where they are, so a test that needs new pages
    // must set them itself.
    void Repaginate(int, int) override { ++repaginations; }
    int GetHighestRevisionIndex(int, int) override { return revisionIndex; }
    // Keeps "no revision" at -1 and makes IDs differ from indexes: index 2 gives 102, so a test
    // can tell which of the two was stored.
    std::int32_t GetRevisionID(int index) override { return index < 0 ? -1 : 100 + index; }

    std::vector<int> starts;
    int length;
    int paragraphStart = 0;
    int repaginations = 0;
    int revisionIndex = -1;
};

// A run copied into plain values, so that whole lists can be compared at once. Rows leave out the
// deleted count when it is 0. The revision ID is not included and has a test of its own.
struct RunFields {
    int offset;
    int index;
    int level;
    std::string label;
    std::int64_t deleted = 0;
    bool operator==(const RunFields&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the runs when a
// comparison fails.
void PrintTo(const RunFields& r, std::ostream* out) {
    *out << "{" << r.offset << ", " << r.index << ", " << r.level << ", \"" << r.label << "\", " << r.deleted
         << "}";
}

class KVLockedPageLabelsTest : public ::testing::Test {
protected:
    // The manager is given the address of mPages, so assigning new starts, or a whole new
    // FixedPages, to that member reaches it without setting the provider again.
    void SetUp() override { mManager.SetPageIndexProvider(&mPages); }

    std::string LabelAt(int offset) {
        return mManager.GetPageLabelAt(offset, KVLockedPageMgr::Layout::kLayOut);
    }
    // Asks for one label per page, not per run, so pages that have grown since the last lock are
    // included.
    std::vector<std::string> PageLabels() {
        std::vector<std::string> labels;
        for (const int start : mPages.starts) labels.push_back(LabelAt(start));
        return labels;
    }
    // Shows the labels as the runs store them. A stored label can be empty while the page still
    // shows one worked out from its index, as after RelockFrom.
    std::vector<RunFields> Runs() const {
        std::vector<RunFields> runs;
        for (const KVPageRun& r : mManager.GetPageRuns())
            runs.push_back({r.GetOffset(), r.GetIndex(), r.GetLevel(), r.GetLabel(), r.GetDeletedCount()});
        return runs;
    }

    // Declared before the manager and therefore destroyed after it, so the manager's provider
    // outlives it.
    FixedPages mPages{{0, 100, 200}, 300};
    KVLockedPageMgr mManager;
};

using Labels = std::vector<std::string>;

TEST_F(KVLockedPageLabelsTest, LockingThreePagesNamesThemOneToThree) {
    EXPECT_TRUE(mManager.LockPages());
    // Indexes count from 0 and labels from 1 within level 0, so index 2 is page "3".
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 0, 0, "1"}, {100, 1, 0, "2"}, {200, 2, 0, "3"}}));
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "3"}));
    EXPECT_FALSE(mManager.HasAPages());
}

TEST_F(KVLockedPageLabelsTest, PagesThatGrowOutOfALockedPageAreItsAPages) {
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200};
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "2A", "3"}));
    mPages.starts = {0, 100, 130, 160, 200};
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "2A", "2B", "3"}));
    // After the last locked page the numbering goes on.
    mPages.starts = {0, 100, 200, 260};
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "3", "4"}));
}

TEST_F(KVLockedPageLabelsTest, RelockingMakesTheNewPagesLockedPagesOfTheNextLevel) {
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200};
    EXPECT_TRUE(mManager.LockPages());
    // The index starts again at 0 for the first A-page after a locked page; level 1 adds one
    // letter to "2". Locking the page at 170 later gives index 0 at level 2, which adds a second
    // letter: "2AA".
    EXPECT_EQ(Runs()[2], (RunFields{150, 0, 1, "2A"}));
    EXPECT_TRUE(mManager.HasAPages());
    // A page that grows out of the locked 2A, then locked in its turn.
    mPages.starts = {0, 100, 150, 170, 200};
    EXPECT_EQ(LabelAt(170), "2AA");
    EXPECT_TRUE(mManager.LockPages());
    EXPECT_EQ(Runs()[3], (RunFields{170, 0, 2, "2AA"}));
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "2A", "2AA", "3"}));
}

// A page locked later remembers the revision set that governed it; pages locked at the end and
// by the first lock remember none.
TEST_F(KVLockedPageLabelsTest, ANewLockedAPageKeepsItsRevisionSet) {
    mPages.revisionIndex = 1;
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200, 250};
    // The index differs from the one at the first lock, so an ID wrongly taken from that lock
    // would show as 101 instead of 102. Only the page at 150, which lies between locked pages,
    // gets an ID; the one at 250 follows the last locked page.
    mPages.revisionIndex = 2;
    mManager.LockPages();
    std::vector<std::int32_t> ids;
    for (const KVPageRun& run : mManager.GetPageRuns()) ids.push_back(run.GetRevisionID());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-1, -1, 102, -1, -1}));
}

TEST_F(KVLockedPageLabelsTest, APageAddedBeforeALockedAPageIsItsLowerCaseA) {
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200};
    mManager.LockPages();
    mPages.starts = {0, 100, 120, 150, 200};
    // The locked page at 150 must keep "2A", so the new page at 120 needs a label that comes
    // before it: a lower-case a is put in front of the letter.
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "2aA", "2A", "3"}));
    mManager.LockPages();
    EXPECT_EQ(Runs()[2], (RunFields{120, 0, 1, "2aA"}));
}

TEST_F(KVLockedPageLabelsTest, LabelsOfUnlabelledRunsFollowTheirLevels) {
    mManager.SetPageIndexProvider(nullptr);
    mManager.SetPageRuns({KVPageRun(0, 4, 0, ""), KVPageRun(10, 0, 1, ""), KVPageRun(20, 1, 1, ""),
                          KVPageRun(30, 0, 2, ""), KVPageRun(40, 5, 0, ""), KVPageRun(50, 0, 1, ""),
                          KVPageRun(60, 0, 1, "")});
    mManager.SetPageIndexProvider(&mPages);
    // The index 4 at level 0 gives "5", and the level 2 run takes its prefix from the run before
    // it, "5B", giving "5BA". The last two runs both have index 0 at level 1; the later one gets
    // "6A" and the earlier one "6aA".
    const Labels expected{"5", "5A", "5B", "5BA", "6", "6aA", "6A"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(mManager.GetRunLabel(i), expected[i]) << i;
}

// Past Z a level's letters take a lower-case prefix (b to z, then bb...): a label never takes
// the characters after Z, and the 27th page of a level is not "AA", which is the first page of
// the next level after "A".
TEST_F(KVLockedPageLabelsTest, LettersPastZTakeALowerCasePrefix) {
    // The index divided by 26 picks the prefix and the remainder the capital. 52 is 2 and 0, so
    // "cA"; 675 is 25 and 25, so "zZ"; 676 is 26 and 0, where the prefix grows to two letters,
    // "bbA". A negative index is treated as 0.
    const std::pair<long long, const char*> cases[] = {{0, "A"},     {1, "B"},     {25, "Z"},    {26, "bA"},
                                                       {27, "bB"},   {51, "bZ"},   {52, "cA"},   {675, "zZ"},
                                                       {676, "bbA"}, {701, "bbZ"}, {702, "bcA"}, {-3, "A"}};
    for (const auto& [index, letters] : cases) EXPECT_EQ(KVRunLabels::Letters(index), letters) << index;
    mManager.LockPages();
    mPages.starts = {0, 100};
    // Puts 28 unlocked pages at 101 to 128, between locked pages 2 and 3. The page at 100 + n has
    // letter index n - 1, so 126 is the 26th and ends the plain letters.
    for (int i = 1; i <= 28; ++i) mPages.starts.push_back(100 + i);
    mPages.starts.push_back(200);
    EXPECT_EQ(LabelAt(100 + 26), "2Z");
    EXPECT_EQ(LabelAt(100 + 27), "2bA");
    EXPECT_EQ(LabelAt(100 + 28), "2bB");
}

TEST_F(KVLockedPageLabelsTest, DeletingALockedPagesTextFoldsItIntoThePageBefore) {
    mPages = FixedPages({0, 100, 200, 300, 400}, 500);
    mManager.LockPages();
    // The pages are set before the offsets shift, so the provider already describes the text after
    // the deletion when the manager moves its runs. The other folding tests keep this order.
    mPages = FixedPages({0, 100, 200, 300}, 400);
    mManager.ShiftOffsets(-100, 200);
    // The pages after the fold keep their indexes 3 and 4 and so their labels. Only the run at 100
    // changes: its label becomes a range and its deleted count 1.
    EXPECT_EQ(Runs(), (std::vector<RunFields>{
                          {0, 0, 0, "1"}, {100, 1, 0, "2-3", 1}, {200, 3, 0, "4"}, {300, 4, 0, "5"}}));
    EXPECT_EQ(PageLabels(), (Labels{"1", "2-3", "4", "5"}));
    EXPECT_EQ(mManager.GetDeletedCountInRange({0, 400}), 1);
    // The range ends inside the folded page: its count is left out.
    EXPECT_EQ(mManager.GetDeletedCountInRange({0, 150}), 0);
    // A second fold joins the ranges.
    mPages = FixedPages({0, 100, 200}, 300);
    mManager.ShiftOffsets(-100, 200);
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 0, 0, "1"}, {100, 1, 0, "2-4", 2}, {200, 4, 0, "5"}}));
}

TEST_F(KVLockedPageLabelsTest, DeletingTheFirstPagesTextFoldsItIntoTheSecond) {
    mManager.LockPages();
    mPages = FixedPages({0, 100}, 200);
    mManager.ShiftOffsets(-100, 0);
    // There is no page before the first to fold into, so the second page's run survives at offset
    // 0 with its own index 1, and the label range starts at the removed page.
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 1, 0, "1-2", 1}, {100, 2, 0, "3"}}));
    EXPECT_EQ(PageLabels(), (Labels{"1-2", "3"}));
}

TEST_F(KVLockedPageLabelsTest, APageLeftAtTheEndOfTheTextFoldsIntoThePageBefore) {
    mManager.LockPages();
    mPages = FixedPages({0, 100}, 200);
    // Deletes the text from 200 to the end. The third run stays at 200, which is now the text's
    // length, so it has no text left.
    mManager.ShiftOffsets(-100, 200);
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 0, 0, "1"}, {100, 1, 0, "2-3", 1}}));
}

TEST_F(KVLockedPageLabelsTest, UnlockingRemovesTheHighestLevelOrEverything) {
    EXPECT_FALSE(mManager.Unlock(false));
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200};
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 170, 200};
    mManager.LockPages();
    ASSERT_EQ(mManager.GetRunCount(), 5);
    // The three locks left runs at levels 0, 1 and 2, and each call drops one level: first the
    // page at 170, then the one at 150, then the three regular pages together.
    EXPECT_TRUE(mManager.Unlock(false));
    EXPECT_EQ(mManager.GetRunCount(), 4);
    EXPECT_TRUE(mManager.Unlock(false));
    EXPECT_EQ(mManager.GetRunCount(), 3);
    EXPECT_FALSE(mManager.HasAPages());
    EXPECT_TRUE(mManager.Unlock(false));
    EXPECT_FALSE(mManager.HasLockedPages());
    mManager.LockPages();
    EXPECT_TRUE(mManager.Unlock(true));
    EXPECT_FALSE(mManager.HasLockedPages());
}

// The document is marked modified after these only when they answer true.
TEST_F(KVLockedPageLabelsTest, OperationsThatChangeNothingSaySo) {
    EXPECT_FALSE(mManager.Unlock(true));
    EXPECT_FALSE(mManager.SetRunLabel(KVPositionSpec(0), "1"));
    EXPECT_TRUE(mManager.LockPages());
    // No page has been added since the first lock, so there is nothing new to lock.
    EXPECT_FALSE(mManager.LockPages());
    EXPECT_FALSE(mManager.SetRunLabel(KVPositionSpec(150), "2"));
    EXPECT_TRUE(mManager.SetRunLabel(KVPositionSpec(150), "2X"));
    EXPECT_EQ(LabelAt(150), "2X");
    // A locked page already starts at 100.
    EXPECT_FALSE(mManager.AddLockedPage(KVPositionSpec(100)));
    EXPECT_FALSE(mManager.AdjustCurrentPage(KVPositionSpec(150), [](const auto&) {
        return KVLockedPageMgr::PageChoice{true, -1};
    }));
}

TEST_F(KVLockedPageLabelsTest, AddingAndRemovingALockedPageRenumbersTheLaterPagesOfItsLevel) {
    mManager.LockPages();
    EXPECT_TRUE(mManager.AddLockedPage(KVPositionSpec(250)));
    EXPECT_EQ(Runs().back(), (RunFields{250, 3, 0, "4"}));
    EXPECT_TRUE(mManager.RemoveLockedPage(KVPositionSpec(150)));
    // Removing the page that holds offset 150 lowers the later indexes by one, but the stored
    // labels stay, so "3" now has index 1. A label cannot be derived from the index once it is
    // stored.
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 0, 0, "1"}, {200, 1, 0, "3"}, {250, 2, 0, "4"}}));
    // One repagination for the added page and one for the removed page; locking asks for none.
    EXPECT_EQ(mPages.repaginations, 2);
}

TEST_F(KVLockedPageLabelsTest, TheFirstLockedPageIsNotRemoved) {
    std::vector<std::string> alerts;
    const KVDialogUtils::Presenter previous = KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        alerts.push_back(request.message);
        return 0;
    });
    mManager.LockPages();
    EXPECT_FALSE(mManager.RemoveLockedPage(KVPositionSpec(50)));
    // The presenter is shared and its lambda refers to the local list, so the previous one is put
    // back before the test ends.
    KVDialogUtils::SetPresenter(previous);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(mManager.GetRunCount(), 3);
}

TEST_F(KVLockedPageLabelsTest, RelockingFromAPositionLocksTheLaterPagesAsRegularPages) {
    mManager.LockPages();
    mPages.starts = {0, 100, 150, 200};
    EXPECT_TRUE(mManager.RelockFrom(KVPositionSpec(120)));
    // The page at 200 was locked as "3" and is locked again with index 3 and an empty label, so it
    // now shows as "4". Called without a chooser, RelockFrom starts after the page that holds the
    // position.
    EXPECT_EQ(Runs(),
              (std::vector<RunFields>{{0, 0, 0, "1"}, {100, 1, 0, "2"}, {150, 2, 0, ""}, {200, 3, 0, ""}}));
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "3", "4"}));
}

// Relocking between two locked pages asks which to relock after: the insertion point's page (the
// relock from the insertion point) or the next locked page, which then keeps its place. Cancel or
// no row leaves the runs; with one page to offer nothing is asked.
TEST_F(KVLockedPageLabelsTest, RelockingBetweenLockedPagesRelocksAfterThePageChosen) {
    struct Case {
        const char* name;
        int position;
        KVLockedPageMgr::PageChoice choice;
        Labels offered;  // empty: not asked
        bool changed;
        Labels pages;
    };
    const Labels unchanged{"1", "2", "2A", "3", "3A", "4", "5"};
    // Rows of the choice count from 0 in the offered list. From 120, row 0 renumbers all pages
    // after page 2, while row 1 starts after locked page 3, so "2A" stays and the page at 250
    // becomes "4". In the last case the call answers true although the labels shown are the same
    // as before.
    const Case cases[] = {
        {"cancelled", 120, {true, 0}, {"2", "3"}, false, unchanged},
        {"no row", 120, {false, -1}, {"2", "3"}, false, unchanged},
        {"row past the list", 120, {false, 2}, {"2", "3"}, false, unchanged},
        {"the insertion point's page",
         120,
         {false, 0},
         {"2", "3"},
         true,
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"the next locked page", 120, {false, 1}, {"2", "3"}, true, {"1", "2", "2A", "3", "4", "5", "6"}},
        {"after the last locked page", 320, {false, 0}, {}, true, {"1", "2", "2A", "3", "3A", "4", "5"}},
    };
    for (const Case& c : cases) {
        KVLockedPageMgr manager;
        FixedPages pages({0, 100, 200, 300}, 400);
        manager.SetPageIndexProvider(&pages);
        manager.LockPages();
        // The extra pages come after the lock, so 150, 250 and 350 are unlocked when the relock
        // begins.
        pages.starts = {0, 100, 150, 200, 250, 300, 350};
        // Stays empty when the chooser is not called, which is how a case shows that nothing was
        // asked.
        Labels offered;
        const bool changed = manager.RelockFrom(KVPositionSpec(c.position), [&](const Labels& labels) {
            offered = labels;
            return c.choice;
        });
        EXPECT_EQ(c.changed, changed) << c.name;
        EXPECT_EQ(c.offered, offered) << c.name;
        Labels shown;
        for (const int start : pages.starts)
            shown.push_back(manager.GetPageLabelAt(start, KVLockedPageMgr::Layout::kLayOut));
        EXPECT_EQ(c.pages, shown) << c.name;
    }
}

// Moving a page start past a neighbouring page's start would put the pages out of order.
TEST_F(KVLockedPageLabelsTest, AdjustingMovesAStartOnlyBetweenItsNeighbours) {
    mManager.LockPages();
    mPages.paragraphStart = 50;
    auto choose = [](int row) {
        return [row](const std::vector<std::string>& labels) {
            EXPECT_EQ(labels, (Labels{"2", "3"}));
            return KVLockedPageMgr::PageChoice{false, row};
        };
    };
    // Row 1 is page 3, which starts at 200. Moving it to the paragraph at 50 would put it before
    // page 2 at 100, so it is refused; the paragraph at 120 lies after 100 and is accepted.
    EXPECT_FALSE(mManager.AdjustCurrentPage(KVPositionSpec(150), choose(1)));
    EXPECT_EQ(Runs()[2].offset, 200);
    mPages.paragraphStart = 120;
    EXPECT_TRUE(mManager.AdjustCurrentPage(KVPositionSpec(150), choose(1)));
    EXPECT_EQ(Runs()[2].offset, 120);
}

TEST_F(KVLockedPageLabelsTest, RunsReadOutOfOrderAreSortedWithTheirLabels) {
    mManager.SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(200, 1, 0, "2"), KVPageRun(100, 2, 0, "3")});
    // Sorting goes by offset alone. The indexes are not renumbered, so index 2 may come before
    // index 1.
    EXPECT_EQ(Runs(), (std::vector<RunFields>{{0, 0, 0, "1"}, {100, 2, 0, "3"}, {200, 1, 0, "2"}}));
    EXPECT_EQ(PageLabels(), (Labels{"1", "3", "2"}));
}

TEST_F(KVLockedPageLabelsTest, FindingAPageByLabel) {
    mPages.starts = {0, 100, 150, 200};
    mManager.SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(100, 1, 0, "2"), KVPageRun(150, 0, 1, "2A"),
                          KVPageRun(200, 3, 0, "4")});
    EXPECT_EQ(mManager.FindPageByLabel(KVString("2a")), 150);
    // No page is labelled 3, so the answer is the page before the first later label, "4": the one
    // at 150. Answers are text offsets, not page indexes, so 0 is the first page and -1 means
    // none.
    EXPECT_EQ(mManager.FindPageByLabel(KVString("3")), 150);
    EXPECT_EQ(mManager.FindPageByLabel(KVString("4")), 200);
    EXPECT_EQ(mManager.FindPageByLabel(KVString("1")), 0);
    // A label past every page names none.
    EXPECT_EQ(mManager.FindPageByLabel(KVString("99")), -1);
    EXPECT_EQ(mManager.FindPageByLabel(KVString("4B")), -1);
}

// The result takes the start of the first label and the end of the second, so the arguments must
// be given in page order; the numbers in between are dropped.
TEST_F(KVLockedPageLabelsTest, MergedLabelsKeepTheirOuterEnds) {
    EXPECT_EQ(KVRunLabels::Merge("4", "5"), "4-5");
    EXPECT_EQ(KVRunLabels::Merge("4-5", "6"), "4-6");
    EXPECT_EQ(KVRunLabels::Merge("4", "5-7"), "4-7");
}

}  // namespace
