// The print options kept in the user's settings file: what one run saves, the next one reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Print/KVPrintPrefs.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Each test gets a temporary home, and the two process-wide stores stand over one settings file in
// it. A second OpenSettings plays the next run by putting new stores in place of the old.
class KVPrintPrefsSettingsTest : public ::testing::Test {
protected:
    // Both instances outlive the fixture, so they are dropped while mHome still stands; otherwise
    // the next test would start with stores over a removed folder.
    void TearDown() override {
        KVPrefsDataStore::Reset();
        KVPreferencesFactory::Reset();
    }
    // Stores over the settings file as a new run of the application makes them.
    void OpenSettings() {
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(SettingsFile()));
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
    }
    std::string SettingsFile() const { return mHome.File("settings.ini"); }

    kvtest::TempDir mHome;
    // Declared after mHome because it is built from its path, and so destroyed before the folder
    // goes.
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
};

TEST_F(KVPrintPrefsSettingsTest, WhatOneRunSavesTheNextReads) {
    OpenSettings();
    KVPrintPrefs saved;
    saved.SetPrintBackwards(true);
    saved.SetPrintWhichPages(KVPrintPrefs::kOddPages);
    saved.SetPrintRevisionSet(KVPrintPrefs::kAllRevisedPages);
    saved.SetPrintColoredText(true);
    saved.SetPrintCharacterSides("MARÍA");
    saved.Save();
    // This static setter comes after Save, so its value has to reach the settings without it.
    KVPrintPrefs::SetRunFormatAssistantAsk(false);

    OpenSettings();
    KVPrintPrefs loaded;
    loaded.Load();
    EXPECT_EQ(saved, loaded);
    // Never set in the first run, so this one reads as its default.
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistant());
    EXPECT_FALSE(KVPrintPrefs::GetRunFormatAssistantAsk());
}

TEST_F(KVPrintPrefsSettingsTest, ANewUserGetsTheDefaults) {
    OpenSettings();
    KVPrintPrefs loaded;
    loaded.Load();
    EXPECT_EQ(KVPrintPrefs(), loaded);
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistant());
    EXPECT_TRUE(KVPrintPrefs::GetRunFormatAssistantAsk());
}

}  // namespace
