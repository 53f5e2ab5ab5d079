#include <gtest/gtest.h>

#include <memory>

#include "Common/Graphics/KVThemes.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The themes saved into and read back from a real settings file (colour texts begin with "#",
// which the settings file must keep as text, not as a comment).
TEST(KVThemePreferencesTest, NightColoursAndCurrentThemeSurviveARestart) {
    kvtest::TempDir home;
    const kvtest::ScopedUserHome userHome(home.Path());
    KMPlatform::InstallFileSystem();
    const std::string settings = home.File("settings.ini");
    KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(settings));
    {
        KVThemes themes;
        themes.SetCurrentTheme(KVThemes::kNightMode);
        themes.SetColor(nullptr, KVThemeKeys::kPageColor, KVColor(0x0102, 0x0304, 0x0506));
        themes.SetColor(nullptr, KVThemeKeys::kBeatBkgColor, KVColor::None);
    }
    KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(settings));
    KVThemes restarted;
    EXPECT_EQ(KVThemes::kNightMode, restarted.GetCurrentThemeName());
    EXPECT_EQ(KVColor(0x0102, 0x0304, 0x0506), restarted.GetColor(nullptr, KVThemeKeys::kPageColor));
    EXPECT_EQ(KVColor::None, restarted.GetColor(nullptr, KVThemeKeys::kBeatBkgColor));
    EXPECT_EQ(KVColor::White, restarted.GetColor(nullptr, KVThemeKeys::kTextColor));
    KVPreferencesFactory::Reset();
}

}  // namespace
