#include "Common/Prefs/KVCachedPreference.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVTestSupport.h"

namespace {

constexpr const char* kKey = "Cached Test Value";

// A kept value must equal a fresh read after every change of what the stores read: a write, a
// new factory, the user's settings folder moved to another home.
class KMCachedPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>());
    }
    void TearDown() override { KVPreferencesFactory::Reset(); }

    static bool Fresh() {
        bool value = false;
        KVPreferences().GetBool(kKey, value);
        return value;
    }

    kvtest::TempDir mHome;
    std::optional<kvtest::ScopedUserHome> mUserHome{std::in_place, mHome.Path()};
};

TEST_F(KMCachedPreferenceTest, AWriteThroughAnyStoreIsReadAgain) {
    KVCachedBoolPreference cached(kKey);
    EXPECT_FALSE(cached.Get(false));
    KVPreferences().SetBool(kKey, true);
    EXPECT_TRUE(cached.Get(false));
    KVPreferences().RemoveValue(kKey);
    EXPECT_EQ(Fresh(), cached.Get(false));
    EXPECT_TRUE(cached.Get(true));  // another fallback is read again too
}

// Before: a value kept by the file name of the user's settings survived the test's new home.
TEST_F(KMCachedPreferenceTest, AMovedUserSettingsFolderIsReadAgain) {
    KVPreferences().SetBool(kKey, true);
    KVCachedBoolPreference cached(kKey);
    EXPECT_TRUE(cached.Get(false));
    kvtest::TempDir other;
    mUserHome.reset();
    mUserHome.emplace(other.Path());
    EXPECT_FALSE(Fresh());
    EXPECT_EQ(Fresh(), cached.Get(false));
}

TEST_F(KMCachedPreferenceTest, ANewFactoryIsReadAgainAndOneThatCannotTellIsReadEachTime) {
    KVPreferences().SetBool(kKey, true);
    KVCachedBoolPreference cached(kKey);
    EXPECT_TRUE(cached.Get(false));
    KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("other.ini")));
    EXPECT_FALSE(cached.Get(false));
    auto values = std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    KVPreferencesFactory::SetInstance(std::make_unique<kvtest::BoolPreferencesFactory>("test.cache", values));
    EXPECT_FALSE(cached.Get(false));
    (*values)[kKey] = true;  // written behind the stores' back
    EXPECT_TRUE(cached.Get(false));
}

}  // namespace
