#pragma once
// A fixture for the split view's tests: a shown, active window whose only content is a
// splitter, kWidth by kHeight, over the stand-in's new screenplay, with a split view over the
// splitter laid out in the default layout.

#include <gtest/gtest.h>

#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "app/platform/SplitView/KMSplitView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "tests/app/support/APSplitViewDoubles.h"
#include "tests/app/support/APStandInShell.h"

namespace apptest {

class SplitWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 600;

    SplitWindowTest() {
        auto* layout = new QVBoxLayout(&mHost);
        layout->setContentsMargins(0, 0, 0, 0);
        mSplitter = new QSplitter(&mHost);
        layout->addWidget(mSplitter);
        mHost.resize(kWidth, kHeight);
        auto split = std::make_unique<KMSplitView>(mSplitter);
        mSplit = split.get();
        mWindow = std::make_unique<FakeSPWindow>(&mShell.GetDocument(), std::move(split));
        mHost.show();
        mHost.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mHost));
        EXPECT_EQ(QSize(kWidth, kHeight), mSplitter->size());
        EXPECT_TRUE(mWindow->RestoreSplitViewState(KVSplitViewState()));
    }
    ~SplitWindowTest() override { mWindow.reset(); }

    StandInShell mShell;
    QWidget mHost;
    QSplitter* mSplitter;
    KMSplitView* mSplit;
    std::unique_ptr<FakeSPWindow> mWindow;
};

}  // namespace apptest
