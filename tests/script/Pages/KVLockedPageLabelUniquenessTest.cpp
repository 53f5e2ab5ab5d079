// Every page of a script with locked pages has a label of its own, and finding a page by its
// label answers that page: the labels of the locked-page rules, many A-pages after one page, and
// seeded sequences of locking, unlocking and edits.

#include "script/Pages/KVLockedPageMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"

namespace {

// A text laid out as the screenplay paginator lays it out: every locked page starts a page, and
// a page holds `capacity` characters at most, so text that grows past a locked page runs onto
// pages of its own before the next locked page.
class ForcedBreakPages : public KVPageIndexProvider {
public:
    ForcedBreakPages(KVLockedPageMgr& manager, int length, int capacity)
        : mManager(manager), length(length), capacity(capacity) {}

    int GetPageCount(Layout) override { return static_cast<int>(Starts().size()); }
    int GetPageIndexAt(int offset, Layout) override {
        const std::vector<int> starts = Starts();
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        return std::max(0, static_cast<int>(after - starts.begin()) - 1);
    }
    int GetPageStart(int page) override {
        const std::vector<int> starts = Starts();
        return starts[std::clamp<std::size_t>(static_cast<std::size_t>(page), 0, starts.size() - 1)];
    }
    std::vector<int> GetPageStarts() override { return Starts(); }
    int GetTextLength() override { return length; }
    int GetFirstPageNumber() override { return 1; }
    int GetSelectionParagraphStart() override { return 0; }
    void Repaginate(int, int) override {}
    int GetHighestRevisionIndex(int, int) override { return -1; }
    std::int32_t GetRevisionID(int) override { return -1; }

    std::vector<int> Starts() const {
        std::vector<int> breaks{0};
        for (const KVPageRun& run : mManager.GetPageRuns())
            if (run.GetOffset() > 0 && run.GetOffset() < length) breaks.push_back(run.GetOffset());
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        breaks.push_back(std::max(length, 1));
        std::vector<int> starts;
        for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
            for (int start = breaks[i]; start < breaks[i + 1]; start += capacity) starts.push_back(start);
        return starts;
    }

private:
    KVLockedPageMgr& mManager;

public:
    int length;
    int capacity;
};

class KVLockedPageLabelUniquenessTest : public ::testing::Test {
protected:
    // Pages of 100 characters.
    static constexpr int kPage = 100;

    void SetUp() override { mManager.SetPageIndexProvider(&mPages); }

    void Grow(int offset, int count) {
        mPages.length += count;
        mManager.ShiftOffsets(count, offset);
    }
    void Shrink(int offset, int count) {
        mPages.length -= count;
        mManager.ShiftOffsets(-count, offset);
    }
    // The offset of the page's start, counted from 0.
    int StartOf(int page) { return mPages.Starts()[static_cast<std::size_t>(page)]; }

    std::vector<std::string> PageLabels() {
        std::vector<std::string> labels;
        for (const int start : mPages.Starts())
            labels.push_back(mManager.GetPageLabelAt(start, KVLockedPageMgr::Layout::kLayOut));
        return labels;
    }
    // Each page's label differs from every other page's, and finding it answers that page.
    void ExpectEveryLabelNamesItsPage() {
        const std::vector<int> starts = mPages.Starts();
        const std::vector<std::string> labels = PageLabels();
        std::map<std::string, int> seen;
        for (std::size_t page = 0; page < labels.size(); ++page) {
            const auto [at, added] = seen.emplace(labels[page], static_cast<int>(page));
            EXPECT_TRUE(added) << "pages " << at->second << " and " << page << " are both \"" << labels[page]
                               << "\"";
            EXPECT_EQ(mManager.FindPageByLabel(KVString(labels[page])), starts[page])
                << "label \"" << labels[page] << "\" of page " << page;
        }
    }

    KVLockedPageMgr mManager;
    ForcedBreakPages mPages{mManager, 3 * kPage, kPage};
};

using Labels = std::vector<std::string>;

// The labels the locked-page rules give their examples: three locked pages of 100 characters
// (five where said), then these steps.
TEST_F(KVLockedPageLabelUniquenessTest, TheRulesExamplesKeepTheirLabels) {
    struct Step {
        enum Kind { kGrow, kShrink, kLock } kind;
        int offset = 0;
        int count = 0;
    };
    const Step lock{Step::kLock};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Labels labels;
        int pages = 3;
    };
    const Case cases[] = {
        {"ThreePagesLocked", {}, {"1", "2", "3"}},
        {"Page2GrowsOntoOneNewPage", {{Step::kGrow, 150, kPage}}, {"1", "2", "2A", "3"}},
        {"Page2GrowsOntoTwoNewPages", {{Step::kGrow, 150, 2 * kPage}}, {"1", "2", "2A", "2B", "3"}},
        {"TheLockedAPageGrows",
         {{Step::kGrow, 150, kPage}, lock, {Step::kGrow, 250, kPage}},
         {"1", "2", "2A", "2AA", "3"}},
        {"TheGrownAPageIsLockedAtLevel2",
         {{Step::kGrow, 150, kPage}, lock, {Step::kGrow, 250, kPage}, lock},
         {"1", "2", "2A", "2AA", "3"}},
        {"APageGrowsBetween2And2A",
         {{Step::kGrow, 150, kPage}, lock, {Step::kGrow, 150, kPage}},
         {"1", "2", "2aA", "2A", "3"}},
        {"TheGrownPageBefore2AIsLocked",
         {{Step::kGrow, 150, kPage}, lock, {Step::kGrow, 150, kPage}, lock},
         {"1", "2", "2aA", "2A", "3"}},
        {"APageGrowsAfterTheLastLockedPage", {{Step::kGrow, 250, kPage}}, {"1", "2", "3", "4"}},
        {"TheTextOfPage3Of5Goes", {{Step::kShrink, 200, kPage}}, {"1", "2-3", "4", "5"}, 5},
        {"TheTextOfTheFirstPageGoes", {{Step::kShrink, 0, kPage}}, {"1-2", "3"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        mPages.length = test.pages * kPage;
        mManager.Unlock(true);
        mManager.LockPages();
        for (const Step& step : test.steps) {
            if (step.kind == Step::kGrow)
                Grow(step.offset, step.count);
            else if (step.kind == Step::kShrink)
                Shrink(step.offset, step.count);
            else
                mManager.LockPages();
        }
        EXPECT_EQ(PageLabels(), test.labels);
        ExpectEveryLabelNamesItsPage();
    }
}

// The runs of the rules' examples labelled without pages: 5B, 5AA, 5aA.
TEST_F(KVLockedPageLabelUniquenessTest, TheRulesRunLabels) {
    mManager.SetPageIndexProvider(nullptr);
    mManager.SetPageRuns({KVPageRun(0, 4, 0, ""), KVPageRun(10, 0, 1, ""), KVPageRun(20, 1, 1, ""),
                          KVPageRun(30, 5, 0, ""), KVPageRun(40, 0, 1, ""), KVPageRun(50, 0, 2, ""),
                          KVPageRun(60, 6, 0, ""), KVPageRun(70, 0, 1, ""), KVPageRun(80, 0, 1, "")});
    const Labels expected{"5", "5A", "5B", "6", "6A", "6AA", "7", "7aA", "7A"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(mManager.GetRunLabel(i), expected[i]) << i;
}

// Finding 2a answers the page labelled 2A; finding 3 among 1, 2, 2A, 4 the page before 4.
TEST_F(KVLockedPageLabelUniquenessTest, FindingTheRulesLabels) {
    mPages.length = 4 * kPage;
    mManager.SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(100, 1, 0, "2"), KVPageRun(200, 0, 1, "2A"),
                          KVPageRun(300, 3, 0, "4")});
    ASSERT_EQ(PageLabels(), (Labels{"1", "2", "2A", "4"}));
    EXPECT_EQ(mManager.FindPageByLabel(KVString("2a")), 200);
    EXPECT_EQ(mManager.FindPageByLabel(KVString("3")), 200);
    ExpectEveryLabelNamesItsPage();
}

// Before, the 27th A-page after page 2 and the page grown out of 2A were both "2AA", and finding
// "2AA" answered only the first of them.
TEST_F(KVLockedPageLabelUniquenessTest, MoreThan26APagesKeepLabelsOfTheirOwn) {
    mManager.LockPages();
    Grow(150, 30 * kPage);
    mManager.LockPages();
    const Labels labels = PageLabels();
    ASSERT_EQ(labels.size(), 33u);
    EXPECT_EQ(labels[2], "2A");
    EXPECT_EQ(labels[27], "2Z");
    EXPECT_EQ(labels[28], "2bA");
    EXPECT_EQ(labels[31], "2bD");
    EXPECT_EQ(labels[32], "3");
    // Page 2A grows onto a page of its own.
    Grow(StartOf(2) + 50, kPage);
    EXPECT_EQ(PageLabels()[3], "2AA");
    ExpectEveryLabelNamesItsPage();
    mManager.LockPages();
    ExpectEveryLabelNamesItsPage();
}

// Before, a page that grew after an A-page left last by folded pages was numbered after the
// A-page's letter: "2", like the page 2 before it.
TEST_F(KVLockedPageLabelUniquenessTest, PagesAfterAFoldedLastPageContinueItsBasesNumbering) {
    mManager.LockPages();
    Grow(150, kPage);
    mManager.LockPages();
    Shrink(StartOf(3), mPages.length - StartOf(3));
    ASSERT_EQ(PageLabels(), (Labels{"1", "2", "2A-3"}));
    Grow(mPages.length, 2 * kPage);
    EXPECT_EQ(PageLabels(), (Labels{"1", "2", "2A-3", "3", "4"}));
    ExpectEveryLabelNamesItsPage();
}

// Runs whose labels were stored before pages were folded or removed: a new run or page is never
// given a label a run already has. Before, each of these was given the label of the run marked.
TEST_F(KVLockedPageLabelUniquenessTest, NewLabelsAvoidTheLabelsFoldedPagesLeft) {
    struct Case {
        const char* name;
        std::vector<KVPageRun> runs;
        int length;
        Labels labels;
    };
    const Case cases[] = {
        // An A-page of folded page 3 now follows page 2: its new A-page is named after it, not
        // "2aAA" like the A-page of 2aA.
        {"NamedAfterTheStoredLabelOfTheRunBefore",
         {KVPageRun(0, 0, 0, "1"), KVPageRun(100, 1, 0, "2"), KVPageRun(200, 0, 1, "2aA"),
          KVPageRun(300, 0, 2, "2aAA"), KVPageRun(400, 0, 1, "2A-3aA"), KVPageRun(500, 0, 2, ""),
          KVPageRun(600, 0, 1, "3A"), KVPageRun(700, 3, 0, "4")},
         800,
         {"1", "2", "2aA", "2aAA", "2A-3aA", "2A-3aAA", "3A", "4"}},
        // Fewer later B-pages than when 1aaB was named: "1aaB" again would repeat it.
        {"MoreLeadingAWhileTheLabelIsTaken",
         {KVPageRun(0, 0, 0, "1"), KVPageRun(100, 0, 1, ""), KVPageRun(200, 1, 1, ""),
          KVPageRun(300, 0, 1, "1aaA"), KVPageRun(400, 1, 1, "1aaB"), KVPageRun(500, 1, 1, "1aB")},
         600,
         {"1", "1aA", "1aaaB", "1aaA", "1aaB", "1aB"}},
        // The page between 2 and 2A would be "2aA", which a run has.
        {"AnUnlockedPageAvoidsARunsLabel",
         {KVPageRun(0, 0, 0, "1"), KVPageRun(100, 1, 0, "2"), KVPageRun(300, 0, 1, "2A"),
          KVPageRun(400, 1, 1, "2aA"), KVPageRun(500, 2, 0, "3")},
         600,
         {"1", "2", "2aaA", "2A", "2aA", "3"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        mPages.length = test.length;
        mManager.SetPageRuns(test.runs);
        EXPECT_EQ(PageLabels(), test.labels);
        ExpectEveryLabelNamesItsPage();
    }
}

// Seeded sequences of locks, unlocks (of the highest level, now and then of all) and text that
// grows anywhere: after every step the labels stay distinct and each is found at its own page.
TEST_F(KVLockedPageLabelUniquenessTest, LabelsStayDistinctOverLocksUnlocksAndGrowth) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        mPages.length = 3 * kPage;
        mManager.Unlock(true);
        mManager.LockPages();
        std::ostringstream steps;
        for (int step = 0; step < 40 && !HasFailure(); ++step) {
            const unsigned choice = random() % 10;
            if (choice < 6) {
                const int offset = static_cast<int>(random() % static_cast<unsigned>(mPages.length + 1));
                const int count = 1 + static_cast<int>(random() % (3 * kPage));
                steps << " grow(" << offset << "," << count << ")";
                Grow(offset, count);
            } else if (choice < 9) {
                steps << " lock";
                mManager.LockPages();
            } else {
                const bool all = random() % 4 == 0;
                steps << (all ? " unlock-all" : " unlock");
                mManager.Unlock(all);
                if (!mManager.HasLockedPages()) mManager.LockPages();
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + ":" + steps.str());
            ExpectEveryLabelNamesItsPage();
        }
    }
}

}  // namespace
