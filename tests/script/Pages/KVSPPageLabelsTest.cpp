// The screenplay page labels on a part of their own over an open script's text: the locked-page
// manager's labels while there are locked pages, none without them, and the page a label names.

#include "script/Pages/KVSPPageLabels.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

// Lays out a long plain text in page view and can lock its first three pages. The parameterised
// fixtures below build on it.
class KVSPPageLabelsTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetPageView();
        std::string text;
        // 200 one-line paragraphs are meant to fill at least three pages. Each test asserts that
        // count before it touches a page.
        for (int i = 0; i < 200; ++i) text += "line\r";
        mText->SetText(KVString(text), KVRangeSpec(0, 0));
        mPages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    // Pages 1, 2 and 2A: the third page is an A-page after the second.
    void LockFirstThreePages() {
        // The page starts come from the finished layout and are read before the runs are set,
        // because the runs are built from them.
        mSecondPage = mText->GetPageRange(1).start;
        mThirdPage = mText->GetPageRange(2).start;
        mText->GetTextData().GetLockedPageMgr().SetPageRuns(
            {KVPageRun(0, 0, 0, "1"), KVPageRun(mSecondPage, 1, 0, "2"), KVPageRun(mThirdPage, 0, 1, "2A")});
    }

    // As a member it is in place before SetUp lays out the text, and it lasts until the fixture is
    // destroyed, after TearDown.
    kvtest::ScopedGraphicsFactory mGraphics;
    int mPages = 0;
    int mSecondPage = 0;
    int mThirdPage = 0;
};

// Asks for labels by page, by position with page, and by range. With no page runs set, all three
// must come back empty.
TEST_F(KVSPPageLabelsTest, WithoutLockedPagesThereAreNoLockedLabels) {
    ASSERT_GE(mPages, 3);
    const KVSPPageLabels labels(*mText);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(labels.GetLockedLabel(page).IsEmpty()) << page;
        EXPECT_TRUE(labels.GetLockedLabelOnPage(mText->GetPageRange(page).start, page).IsEmpty()) << page;
    }
    EXPECT_TRUE(labels.GetLockedLabelAt(KVRangeSpec(0), 1).IsEmpty());
}

struct LockedLabelCase {
    int page;
    const char* label;
};

class KVSPPageLabelsLockedTest : public KVSPPageLabelsTest,
                                 public ::testing::WithParamInterface<LockedLabelCase> {};

// Locks the pages first, then checks that the three ways of asking agree on one label for the
// page.
TEST_P(KVSPPageLabelsLockedTest, WithLockedPagesEachPageHasItsRunsLabel) {
    ASSERT_GE(mPages, 3);
    LockFirstThreePages();
    const KVSPPageLabels labels(*mText);
    const LockedLabelCase& c = GetParam();
    const int start = mText->GetPageRange(c.page).start;
    EXPECT_EQ(KVString(c.label), labels.GetLockedLabel(c.page));
    // One past the page's start is inside the run, not on its first offset, so the lookup has to
    // find the run that covers a position.
    EXPECT_EQ(KVString(c.label), labels.GetLockedLabelOnPage(start + 1, c.page));
    EXPECT_EQ(KVString(c.label), labels.GetLockedLabelAt(KVRangeSpec(start + 1), 1));
}

INSTANTIATE_TEST_SUITE_P(Pages, KVSPPageLabelsLockedTest,
                         ::testing::Values(LockedLabelCase{0, "1"}, LockedLabelCase{1, "2"},
                                           LockedLabelCase{2, "2A"}));

// One label to look up, with or without locked pages, and the page index expected for it.
struct IndexCase {
    const char* label;
    bool locked;
    // -2: the page count.
    int index;
};

class KVSPPageLabelsIndexTest : public KVSPPageLabelsTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(KVSPPageLabelsIndexTest, ALabelNamesItsPage) {
    ASSERT_GE(mPages, 3);
    // The case "100" expects no such page, which holds only while the text has fewer than 100
    // pages.
    ASSERT_LT(mPages, 100);
    const IndexCase& c = GetParam();
    if (c.locked) LockFirstThreePages();
    const KVSPPageLabels labels(*mText);
    // The page count is known only after layout, so the table marks it with -2. It can't use -1,
    // which is itself an expected answer.
    EXPECT_EQ(c.index == -2 ? mPages : c.index, labels.GetPageIndexForLabel(KVString(c.label)));
}

// Without locked pages a label is read as a number less one: "3" gives 2, and blanks around " 2 "
// don't matter. "2A" and "100" give -1, while "x" gives 0. With locked pages "2a" finds "2A"
// whatever the case, and the unknown "7B" gives the page count.
INSTANTIATE_TEST_SUITE_P(Labels, KVSPPageLabelsIndexTest,
                         ::testing::Values(IndexCase{"1", false, 0}, IndexCase{"3", false, 2},
                                           IndexCase{" 2 ", false, 1}, IndexCase{"2A", false, -1},
                                           IndexCase{"x", false, 0}, IndexCase{"100", false, -1},
                                           IndexCase{"1", true, 0}, IndexCase{"2", true, 1},
                                           IndexCase{"2a", true, 2}, IndexCase{"7B", true, -2}));

}  // namespace
