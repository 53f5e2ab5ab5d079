// The story-map command: toggling twice restores the preference, alternates the usage events and
// posts twice; a menu item changes its title (without the mnemonic mark), a toolbar item shows
// the state.
#include <gtest/gtest.h>

#include <QAction>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "platform/UI/KMMenuCommandUIObject.h"
#include "platform/UI/KMToolbarCommandUIObject.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// Runs the command against the application's own preferences object and notification center, while
// usage events go into a vector of the fixture instead of the usual sink. The sink and the shown
// preference are shared by the whole process, so the constructor keeps both and the destructor
// puts them back, whatever a test left there. One test goes through Execute and reads the
// preference, the events and the posts; the other hands QAction-backed items to UpdateUI.
class KVShowHideStoryMapCommandTest : public ::testing::Test {
protected:
    KVShowHideStoryMapCommandTest() {
        // The callback captures this fixture, so it must be taken out again before mEvents is
        // destroyed; the destructor's body does that.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
        mShownBefore = KVAppPrefs::GetInstance().GetStoryMapShown();
    }
    ~KVShowHideStoryMapCommandTest() override {
        KVAppPrefs::GetInstance().SetStoryMapShown(mShownBefore);
        KVUsageAnalytics::SetSink(mPreviousSink);
    }

    apptest::DocumentEnvironment mEnvironment;
    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
    bool mShownBefore = false;
};

TEST_F(KVShowHideStoryMapCommandTest, TogglingTwiceRestoresThePreferenceAndAlternatesTheEvents) {
    KVAppPrefs& prefs = KVAppPrefs::GetInstance();
    // Starting hidden fixes the order of the events: the first Execute has to show the map, the
    // second to hide it.
    prefs.SetStoryMapShown(false);
    apptest::NotificationRecorder posts({KVShowHideStoryMapCommand::kHidingOrShowingStoryMap});
    KVShowHideStoryMapCommand command;
    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(prefs.GetStoryMapShown());
    EXPECT_TRUE(command.Execute());
    EXPECT_FALSE(prefs.GetStoryMapShown());
    EXPECT_EQ((std::vector<std::string>{"ShowStoryMap", "HideStoryMap"}), mEvents);
    // The posts are counted only after Perform, and the second must not be merged with the first.
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(2u, posts.GetPosts().size());
}

TEST_F(KVShowHideStoryMapCommandTest, TheMenuItemTakesATitleAndTheToolbarItemTheState) {
    struct Case {
        bool shown;
        const char* menuTitle;
    };
    for (const Case& c : {Case{true, "Hide Story Map"}, Case{false, "Show Story Map"}}) {
        KVAppPrefs::GetInstance().SetStoryMapShown(c.shown);
        QAction menuItem(QStringLiteral("Story Map"));
        menuItem.setData(1441);
        bool menuEnabled = false;
        KVCommandUIObject menu(std::make_shared<KMMenuCommandUIObject>(&menuItem, &menuEnabled));
        EXPECT_TRUE(KVShowHideStoryMapCommand().UpdateUI(menu));
        EXPECT_TRUE(menuEnabled);
        EXPECT_EQ(QString::fromLatin1(c.menuTitle), menuItem.text());
        EXPECT_FALSE(menuItem.isChecked());

        QAction toolbarItem(QStringLiteral("Story Map"));
        toolbarItem.setCheckable(true);
        // The opposite of the expected state, so the check below passes only if UpdateUI really
        // sets it.
        toolbarItem.setChecked(!c.shown);
        bool toolbarEnabled = false;
        KVCommandUIObject toolbar(std::make_shared<KMToolbarCommandUIObject>(&toolbarItem, &toolbarEnabled));
        EXPECT_TRUE(KVShowHideStoryMapCommand().UpdateUI(toolbar));
        EXPECT_TRUE(toolbarEnabled);
        EXPECT_EQ(c.shown, toolbarItem.isChecked());
        EXPECT_EQ(QStringLiteral("Story Map"), toolbarItem.text());
    }
}

}  // namespace
