// The split view's panels as the document file sees them.

#include "app/SplitView/KVSplitViewPanels.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/support/APSplitViewDoubles.h"

namespace {

// Records which view each activation was for.
class RecordingSplitView : public apptest::FakeSplitView {
public:
    // Null is recorded too, before the answer, so an activation without a view still shows up in
    // the list.
    bool ActivateView(KVView* view) override {
        activated.push_back(view);
        return view != nullptr;
    }
    std::vector<KVView*> activated;
};

class KVSplitViewPanelsTest : public ::testing::Test {
protected:
    RecordingSplitView mSplit;
    KVSplitView* mSource = &mSplit;
    // The callback reads mSource when it is called, not when the panels are built, so a test can
    // take the split view away later by setting mSource to null. This member stands after mSource
    // and so is initialised after it.
    KVSplitViewPanels mPanels{[this] { return mSource; }};
};

TEST_F(KVSplitViewPanelsTest, ThePanelsAreTheSplitViewsViews) {
    mSplit.first = std::make_unique<apptest::FakeView>(3, 4);
    EXPECT_EQ(mPanels.GetOrientation(), 0);
    ASSERT_NE(mPanels.GetPanel(1), nullptr);
    EXPECT_EQ(mPanels.GetPanel(1)->GetKind(), 3);
    EXPECT_EQ(mPanels.GetPanel(1)->GetDisplayMode(), 4);
    EXPECT_EQ(mPanels.GetPanel(1)->GetDisplayPane(), nullptr);
    EXPECT_EQ(mPanels.GetPanel(1)->GetScrollOrigin(), (KVGenericPoint<int>{0, 0}));
    EXPECT_EQ(mPanels.GetPanel(2), nullptr);

    // A non-zero orientation gives the window its second panel: GetPanel(2) was null at 0 and now
    // answers a view of the first one's kind, 3.
    mSplit.SetOrientation(2);
    EXPECT_EQ(mPanels.GetOrientation(), 2);
    ASSERT_NE(mPanels.GetPanel(2), nullptr);
    EXPECT_EQ(mPanels.GetPanel(2)->GetKind(), 3);
}

TEST_F(KVSplitViewPanelsTest, PanelChangesAndTheFocusGoToTheSplitView) {
    mSplit.first = std::make_unique<apptest::FakeView>(1, 0);
    mSplit.SetOrientation(1);
    mPanels.SetPanel(2, 5, 5);
    mPanels.SetPanel(7, 1, 2);
    // Panel number 7 reaches the split view as panel 1 with its other two arguments unchanged,
    // while 2 stays 2.
    EXPECT_EQ((std::vector<apptest::FakeSplitView::PanelCall>{{2, 5, 5}, {1, 1, 2}}), mSplit.panelCalls);
    mPanels.SetActivePanel(2);
    mPanels.SetActivePanel(1);
    ASSERT_EQ(mSplit.activated.size(), 2u);
    EXPECT_EQ(mSplit.activated[0], mSplit.second.get());
    EXPECT_EQ(mSplit.activated[1], mSplit.first.get());
    // The second panel of a window that is not split: the first takes the focus.
    mSplit.SetOrientation(0);
    mPanels.SetActivePanel(2);
    ASSERT_EQ(mSplit.activated.size(), 3u);
    EXPECT_EQ(mSplit.activated[2], mSplit.first.get());
}

TEST_F(KVSplitViewPanelsTest, WithoutASplitViewThereAreNoPanels) {
    // mSplit itself lives on, so its records can show that no call got through to it.
    mSource = nullptr;
    EXPECT_EQ(mPanels.GetPanel(1), nullptr);
    EXPECT_EQ(mPanels.GetOrientation(), 0);
    mPanels.SetPanel(1, 3, 3);
    mPanels.SetActivePanel(2);
    EXPECT_TRUE(mSplit.panelCalls.empty());
    EXPECT_TRUE(mSplit.activated.empty());
}

}  // namespace
