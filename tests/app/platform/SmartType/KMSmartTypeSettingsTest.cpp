// The SmartType settings in the user's settings file: written and read back key by key, and the
// list window's frame kept as it hides, so that it opens with the size the writer gave it.

#include <gtest/gtest.h>

#include <memory>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/platform/SmartType/KMSmartTypeWindow.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Settings = KVSmartTypeMgrImp::Settings;
using Rect = KVGenericRect<int>;

class KMSmartTypeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("settings.ini")));
    }
    void TearDown() override { KVPreferencesFactory::Reset(); }

    kvtest::TempDir mHome;
};

void ExpectSame(const Settings& read, const Settings& written) {
    EXPECT_EQ(read.characters, written.characters);
    EXPECT_EQ(read.sceneHeadings, written.sceneHeadings);
    EXPECT_EQ(read.transitions, written.transitions);
    EXPECT_EQ(read.alphabetize, written.alphabetize);
    EXPECT_EQ(read.guessCharacters, written.guessCharacters);
    EXPECT_EQ(read.tabToExtension, written.tabToExtension);
    EXPECT_EQ(read.autoPosition, written.autoPosition);
    EXPECT_EQ(read.usesWindow, written.usesWindow);
    EXPECT_EQ(read.colour, written.colour);
    EXPECT_EQ(read.windowRect, written.windowRect);
}

TEST_F(KMSmartTypeSettingsTest, MissingKeysGiveTheDefaults) {
    ExpectSame(Settings::Read(), Settings{});
}

// Every setting the other way round from its default, so that a key written or read under
// another's name shows.
TEST_F(KMSmartTypeSettingsTest, WrittenSettingsAreReadBack) {
    Settings settings;
    settings.characters = false;
    settings.sceneHeadings = false;
    settings.transitions = false;
    settings.alphabetize = true;
    settings.guessCharacters = false;
    settings.tabToExtension = true;
    settings.autoPosition = false;
    settings.usesWindow = false;
    settings.colour = KVColor(0x1000, 0x8000, 0xF000);
    settings.windowRect = {12, 34, 321, 210};
    settings.Write();
    ExpectSame(Settings::Read(), settings);

    KVSmartTypeMgrImp manager(Settings{});
    manager.ReadPreferences();
    ExpectSame(manager.GetSettings(), settings);
    manager.SetSettings(Settings{});
    manager.WritePreferences();
    ExpectSame(Settings::Read(), Settings{});
}

// Before, the frame was dropped on hiding: the window opened at 200 x 150 in every run.
TEST_F(KMSmartTypeSettingsTest, TheListWindowKeepsTheSizeTheWriterGaveIt) {
    KVSmartTypeMgrImp manager(Settings{}, [] { return std::make_unique<KMSmartTypeWindow>(); });
    auto& window = dynamic_cast<KMSmartTypeWindow&>(manager.GetWindow());
    window.SetItems({KVSmartTypeListItem("HOUSE"), KVSmartTypeListItem("HILL")});
    KVSmartTypeWindow::Placement placement;
    placement.below = {40, 60};
    placement.lineTop = 40;
    window.ShowWithTitle("SmartType", true, placement);
    const Rect resized{40, 60, 260, 230};
    window.Resized(resized);
    window.HideAndReset();
    EXPECT_EQ(manager.GetSettings().windowRect, resized);
    EXPECT_EQ(Settings::Read().windowRect, resized);

    // The next showing takes the kept height (the width is fitted to the rows).
    placement.saved = manager.GetSettings().windowRect;
    window.ShowWithTitle("SmartType", true, placement);
    EXPECT_EQ(window.GetFrame().height, 230);
    EXPECT_EQ(window.GetWidget().height(), 230);
    window.HideAndReset();
}

}  // namespace
