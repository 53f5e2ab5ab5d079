// Commands by id through the menus: one submenu level, the first item of the id, validation by
// the menu's update, and sending even a disabled item's action unless asked not to.
#include "app/platform/Commands/KMMenuCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <vector>

namespace {

// Builds a bar of two menus, with ids repeated across menus and items at different depths, and
// runs the lookup, validation and performing functions of KMMenuCommands on it. AddItem records
// each triggered item in mSent, so a test can compare the answer it gets with what was really
// sent, and in what order. Tests hook the Edit menu's aboutToShow to count its updates or to
// change an item during one. A bar is either passed in or installed for the whole program, and
// TearDown takes an installed one out again.
class KMMenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mEdit = mBar.addMenu("Edit");
        mCut = AddItem(*mEdit, "Cut", 12, true);
        mCopy = AddItem(*mEdit, "Copy", 13, false);
        // The twins share id 50 but differ in state, disabled here and enabled in View, so a
        // search that skipped disabled items or kept the last match would give a different item.
        mTwinA = AddItem(*mEdit, "First Twin", 50, false);
        QMenu* deep = mEdit->addMenu("Deep");
        // Enabled on purpose: when id 900 is refused, the reason is its depth and not its state.
        AddItem(*deep, "Deep Item", 900, true);
        QMenu* deeper = deep->addMenu("Deeper");
        AddItem(*deeper, "Deeper Item", 901, true);
        mView = mBar.addMenu("View");
        mTwinB = AddItem(*mView, "Second Twin", 50, true);
        AddItem(*mView, "Also Cut", 12, true);
        // Added without AddItem, so nothing is connected to its triggered signal.
        mSilent = mView->addAction("Silent");
        mSilent->setData(60);
        mBar.addAction("Loose")->setData(70);  // an item of the bar itself, in no menu
    }
    // The installed bar outlasts a test while mBar dies with the fixture, so it is taken out
    // before that.
    void TearDown() override { KMMenuCommands::SetMainMenuBar(nullptr); }

    QAction* AddItem(QMenu& menu, const char* title, int id, bool enabled) {
        QAction* item = menu.addAction(title);
        item->setData(id);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, item, [this, item] { mSent.push_back(item); });
        return item;
    }

    QMenuBar mBar;
    QMenu* mEdit = nullptr;
    QMenu* mView = nullptr;
    QAction* mCut = nullptr;
    QAction* mCopy = nullptr;
    QAction* mTwinA = nullptr;
    QAction* mTwinB = nullptr;
    QAction* mSilent = nullptr;
    std::vector<QAction*> mSent;
};

TEST_F(KMMenuCommandsTest, ItemsAreFoundOneSubmenuLevelDeepFirstInMenuOrder) {
    EXPECT_EQ(mCut, KMMenuCommands::FindItem(mBar, 12));
    EXPECT_EQ(mTwinA, KMMenuCommands::FindItem(mBar, 50));
    EXPECT_EQ(nullptr, KMMenuCommands::FindItem(mBar, 900));
    EXPECT_EQ(nullptr, KMMenuCommands::FindItem(mBar, 901));
    EXPECT_EQ(nullptr, KMMenuCommands::FindItem(mBar, 70));
    // The "Deep" entry in Edit carries no data and so reads as id 0; it must still not be found.
    EXPECT_EQ(nullptr, KMMenuCommands::FindItem(mBar, 0));
    EXPECT_EQ(nullptr, KMMenuCommands::FindItem(mBar, 4242));
}

// Copy starts disabled and is enabled only inside aboutToShow, so a true answer proves that the
// state is read after the signal.
TEST_F(KMMenuCommandsTest, ValidationAnswersTheItemsStateAfterItsMenuUpdated) {
    int updates = 0;
    QObject::connect(mEdit, &QMenu::aboutToShow, [&] {
        ++updates;
        mCopy->setEnabled(true);
    });
    EXPECT_TRUE(KMMenuCommands::ValidateCommandWithID(mBar, 13));
    EXPECT_EQ(1, updates);
    // Drops the counting slot, which also enables Copy, before the opposite case: Cut starts
    // enabled and its menu's update disables it.
    QObject::disconnect(mEdit, &QMenu::aboutToShow, nullptr, nullptr);
    QObject::connect(mEdit, &QMenu::aboutToShow, [&] { mCut->setEnabled(false); });
    EXPECT_FALSE(KMMenuCommands::ValidateCommandWithID(mBar, 12));
    EXPECT_TRUE(mSent.empty()) << "validation sends nothing";
}

TEST_F(KMMenuCommandsTest, ACommandOnlyInASubmenuOfASubmenuIsNeitherValidatedNorPerformed) {
    for (int id : {900, 901, 70, 0, 4242}) {
        EXPECT_FALSE(KMMenuCommands::ValidateCommandWithID(mBar, id)) << id;
        EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(mBar, id)) << id;
        EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(mBar, id, true)) << id;
    }
    EXPECT_TRUE(mSent.empty());
}

TEST_F(KMMenuCommandsTest, PerformingSendsTheItemsOwnAction) {
    EXPECT_TRUE(KMMenuCommands::PerformCommandWithID(mBar, 12));
    EXPECT_EQ(std::vector<QAction*>{mCut}, mSent) << "not the second item of the id";
}

// With only-if-enabled the refused Copy still costs one update of its menu, taking the count from
// 0 to 1, and adds nothing to mSent; the enabled Cut then follows Copy in the list.
TEST_F(KMMenuCommandsTest, ADisabledItemsActionIsStillSentUnlessOnlyIfEnabled) {
    int updates = 0;
    QObject::connect(mEdit, &QMenu::aboutToShow, [&] { ++updates; });
    EXPECT_TRUE(KMMenuCommands::PerformCommandWithID(mBar, 13));
    EXPECT_EQ(0, updates) << "no validation without only-if-enabled";
    EXPECT_EQ(std::vector<QAction*>{mCopy}, mSent);
    EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(mBar, 13, true));
    EXPECT_EQ(1, updates);
    EXPECT_EQ(std::vector<QAction*>{mCopy}, mSent);
    EXPECT_TRUE(KMMenuCommands::PerformCommandWithID(mBar, 12, true));
    EXPECT_EQ((std::vector<QAction*>{mCopy, mCut}), mSent);
}

TEST_F(KMMenuCommandsTest, TwoItemsWithOneTagUseTheFirst) {
    EXPECT_FALSE(KMMenuCommands::ValidateCommandWithID(mBar, 50)) << "the first twin is disabled";
    EXPECT_TRUE(KMMenuCommands::PerformCommandWithID(mBar, 50));
    EXPECT_EQ(std::vector<QAction*>{mTwinA}, mSent);
}

// An action starts enabled, so validation says yes; performing says no because the signal has no
// receiver.
TEST_F(KMMenuCommandsTest, AnItemNobodyReceivesAnswersNo) {
    EXPECT_TRUE(KMMenuCommands::ValidateCommandWithID(mBar, 60));
    EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(mBar, 60));
}

TEST_F(KMMenuCommandsTest, TheApplicationsMenuBarIsTheInstalledOne) {
    KMMenuCommands::SetMainMenuBar(nullptr);
    // MainMenuBar may still answer a bar after null was installed, so the refusals are expected
    // only when it answers none.
    if (!KMMenuCommands::MainMenuBar()) {
        EXPECT_FALSE(KMMenuCommands::ValidateCommandWithID(12));
        EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(12));
    }
    KMMenuCommands::SetMainMenuBar(&mBar);
    EXPECT_EQ(&mBar, KMMenuCommands::MainMenuBar());
    EXPECT_TRUE(KMMenuCommands::ValidateCommandWithID(12));
    EXPECT_TRUE(KMMenuCommands::PerformCommandWithID(13));
    EXPECT_FALSE(KMMenuCommands::PerformCommandWithID(13, true));
    EXPECT_EQ(std::vector<QAction*>{mCopy}, mSent);
}

// Needs no fixture, since the bar must die while it is installed. The old pointer is only
// compared, never followed.
TEST(KMMenuCommandsBarTest, ADestroyedInstalledBarIsForgotten) {
    auto bar = std::make_unique<QMenuBar>();
    QMenuBar* dead = bar.get();
    KMMenuCommands::SetMainMenuBar(dead);
    bar.reset();
    EXPECT_NE(dead, KMMenuCommands::MainMenuBar());
}

}  // namespace
