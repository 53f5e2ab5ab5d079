/*
 * Checks the theme registry: the themes it builds, how the current one is chosen, which theme
 * answers a colour request, and what is saved. The fixture installs a fake store around each of
 * its tests, so a registry made in the body loads from that store and writes back to it when
 * destroyed. Several calls also take a text's own theme, which is used when its name matches the
 * theme asked for; otherwise the registry's theme of that name is used. The tests at the end do
 * without the fixture because they set or reset the factory themselves.
 */
#include "Common/Graphics/KVThemes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/Common/Graphics/KVColorTestPrinting.h"
#include "tests/Common/Graphics/KVThemeTestPreferences.h"
#include "tests/support/KVFreshProcess.h"

namespace {

using namespace KVThemeKeys;

constexpr KVColor Grey(std::int32_t level) {
    return KVColor(level, level, level);
}

class KVThemesTest : public ::testing::Test {
protected:
    // As a fixture member this outlives the locals of the test body, so a registry that saves in
    // its destructor still finds the store.
    kvthemetest::ScopedFakePreferences mPrefs;
    kvthemetest::StoredPreferences& Stored() { return *mPrefs.stored; }
};

TEST_F(KVThemesTest, BuildsTheThreeThemesInOrder) {
    KVThemes themes;
    // An assertion that stops the test, because the indexing below would run past a shorter list.
    // Other tests rely on the same positions: 0 file, 1 printing, 2 night.
    ASSERT_EQ(3u, themes.GetThemeList().size());
    EXPECT_EQ("File-Mode", themes.GetThemeList()[0].GetName());
    EXPECT_EQ("Printing-Mode", themes.GetThemeList()[1].GetName());
    EXPECT_EQ("Night-Mode", themes.GetThemeList()[2].GetName());
    EXPECT_EQ(themes.GetThemeList()[0].GetColors(), themes.GetThemeList()[1].GetColors());
    const KVTheme& night = themes.GetThemeList()[2];
    EXPECT_EQ(Grey(0x2277), night.GetColor(kBackgroundColor));
    EXPECT_EQ(KVColor::White, night.GetColor(kTextColor));
    EXPECT_EQ(Grey(0x44EE), night.GetColor(kPageColor));
    EXPECT_EQ(Grey(0x2277), night.GetColor(kBoardBkgColor));
    EXPECT_EQ(Grey(0x44EE), night.GetColor(kBoardForeColor));
    EXPECT_EQ(Grey(0x2277), night.GetColor(kRulerBkgColor));
    EXPECT_EQ(Grey(0x44EE), night.GetColor(kRulerOutlineColor));
    EXPECT_EQ(Grey(0x9911), night.GetColor(kBeatBkgColor));
    EXPECT_EQ(KVColor::Black, night.GetColor(kBorderStrokeColor));
}

TEST_F(KVThemesTest, CurrentThemeComesFromThePreference) {
    struct Case {
        const char* stored;  // null: no preference
        const char* current;
    };
    // The stored name must match exactly: an empty, unknown or differently cased name such as
    // "night-mode" gives File-Mode.
    const Case cases[] = {{nullptr, "File-Mode"},       {"", "File-Mode"},
                          {"Night-Mode", "Night-Mode"}, {"Printing-Mode", "Printing-Mode"},
                          {"Sepia-Mode", "File-Mode"},  {"night-mode", "File-Mode"}};
    for (const Case& c : cases) {
        // The registry of the previous pass wrote its current theme when it was destroyed, so a
        // case without a preference would otherwise read that name.
        Stored().strings.clear();
        if (c.stored) Stored().strings[KVThemes::kCurrentThemePreference] = c.stored;
        KVThemes themes;
        EXPECT_EQ(c.current, themes.GetCurrentThemeName()) << (c.stored ? c.stored : "(none)");
    }
}

TEST_F(KVThemesTest, SetCurrentThemeFallsBackToFileMode) {
    KVThemes themes;
    EXPECT_EQ("Night-Mode", themes.SetCurrentTheme("Night-Mode"));
    EXPECT_EQ("Night-Mode", themes.SetCurrentTheme("Night-Mode"));
    // An unknown name does not leave Night-Mode in place. The returned name is that of the theme
    // now current, so callers can detect the fallback.
    EXPECT_EQ("File-Mode", themes.SetCurrentTheme("No-Such-Mode"));
    EXPECT_EQ("File-Mode", themes.GetCurrentThemeName());
}

TEST_F(KVThemesTest, ATextsOwnColoursApplyOnlyWhileItsThemeIsCurrent) {
    KVThemes themes;
    KVTheme text = KVThemes::MakeDefaultTheme();  // a text's own theme part
    text.SetColor(kPageColor, KVColor::Yellow);

    // The text's theme is named File-Mode, as is the current theme, so its own yellow wins;
    // without a text the registry's white answers.
    EXPECT_EQ(KVColor::Yellow, themes.GetColor(&text, kPageColor));
    EXPECT_EQ(KVColor::White, themes.GetColor(nullptr, kPageColor));

    themes.SetCurrentTheme("Night-Mode");
    // The text still holds black for this key, so white can only have come from the registry.
    EXPECT_EQ(KVColor::White, themes.GetColor(&text, kTextColor));  // the registry's night colour
    EXPECT_EQ(Grey(0x44EE), themes.GetColor(&text, kPageColor));
    EXPECT_EQ(KVColor::Black, themes.GetColor(&text, "NoSuchKey"));
}

TEST_F(KVThemesTest, SetColorChangesTheThemeThatAnswers) {
    KVThemes themes;
    KVTheme text = KVThemes::MakeDefaultTheme();
    // The answer is the text's old colour, and the registry's File-Mode keeps its black.
    EXPECT_EQ(KVColor::Black, themes.SetColor(&text, kTextColor, KVColor::Blue));
    EXPECT_EQ(KVColor::Blue, text.GetColor(kTextColor));
    EXPECT_EQ(KVColor::Black, themes.GetColor(nullptr, kTextColor));

    themes.SetCurrentTheme("Night-Mode");
    // The text's File-Mode no longer matches the current theme, so the registry's night colour is
    // replaced and returned while the text keeps its blue.
    EXPECT_EQ(KVColor::White, themes.SetColor(&text, kTextColor, KVColor::Aqua));
    EXPECT_EQ(KVColor::Blue, text.GetColor(kTextColor));
    EXPECT_EQ(KVColor::Aqua, themes.GetColor(nullptr, kTextColor));
}

TEST_F(KVThemesTest, SetThemeColorPrefersTheNamedObject) {
    KVThemes themes;
    KVTheme text = KVThemes::MakeDefaultTheme();
    // Here the given name decides, not the current theme: the text is called File-Mode, so it
    // takes the colour and the registry's theme of that name does not.
    themes.SetThemeColor(&text, "File-Mode", kPageColor, KVColor::Pink);
    EXPECT_EQ(KVColor::Pink, text.GetColor(kPageColor));
    EXPECT_EQ(KVColor::White, themes.GetThemeList()[0].GetColor(kPageColor));

    // The names differ, so the registry's Night-Mode changes although File-Mode is still the
    // current theme.
    themes.SetThemeColor(&text, "Night-Mode", kPageColor, KVColor::Lime);
    EXPECT_EQ(KVColor::Pink, text.GetColor(kPageColor));
    EXPECT_EQ(KVColor::Lime, themes.GetThemeList()[2].GetColor(kPageColor));
}

TEST_F(KVThemesTest, FileModeColourComesFromAFileModeObjectOrTheRegistry) {
    KVThemes themes;
    themes.SetCurrentTheme("Night-Mode");
    KVTheme text = KVThemes::MakeDefaultTheme();
    text.SetColor(kPageColor, KVColor::Orange);
    // Night-Mode being current makes no difference to GetFileModeColor.
    EXPECT_EQ(KVColor::Orange, themes.GetFileModeColor(&text, kPageColor));
    EXPECT_EQ(KVColor::White, themes.GetFileModeColor(nullptr, kPageColor));
    KVTheme night("Night-Mode", KVThemes::NightModeDefaultColors(), KVTheme::Loading::kDefaultsOnly);
    // This object is not a File-Mode theme, so its own page grey 0x44EE is passed over for the
    // registry's white.
    EXPECT_EQ(KVColor::White, themes.GetFileModeColor(&night, kPageColor));
    EXPECT_EQ(KVColor::Black, themes.GetFileModeColor(&night, "NoSuchKey"));
}

TEST_F(KVThemesTest, ColoursAndCurrentThemeSurviveARestartExceptFileAndPrintingMode) {
    {
        // The inner scope plays the first run of the program: leaving it destroys the registry,
        // which saves before the store is examined.
        KVThemes themes;
        themes.SetThemeColor(nullptr, "Night-Mode", kTextColor, KVColor::Mint);
        themes.SetThemeColor(nullptr, "Printing-Mode", kTextColor, KVColor::Violet);
        themes.SetThemeColor(nullptr, "File-Mode", kTextColor, KVColor::Red);
        themes.SetCurrentTheme("Night-Mode");
    }
    EXPECT_EQ("Night-Mode", Stored().strings[KVThemes::kCurrentThemePreference]);
    // Four hex digits per channel: Mint is 7373, FCFC, D6D6. If the entry were missing, the
    // subscript would create an empty text and the comparison would fail.
    EXPECT_EQ("#7373FCFCD6D6", Stored().dictionaries["Night-Mode"][kTextColor]);
    EXPECT_EQ("#7A7A8181FFFF", Stored().dictionaries["Printing-Mode"][kTextColor]);
    // Uses count because a subscript would itself create the dictionary whose absence is being
    // checked.
    EXPECT_EQ(0u, Stored().dictionaries.count("File-Mode"));

    KVThemes restarted;
    EXPECT_EQ("Night-Mode", restarted.GetCurrentThemeName());
    EXPECT_EQ(KVColor::Mint, restarted.GetColor(nullptr, kTextColor));
    EXPECT_EQ(KVColor::Black, restarted.GetThemeList()[1].GetColor(kTextColor));  // written, not read
    EXPECT_EQ(KVColor::Black, restarted.GetThemeList()[0].GetColor(kTextColor));
}

TEST_F(KVThemesTest, ProcessRegistryIsBuiltOnceAndSavesWhenDestroyed) {
    KVThemes& first = KVThemes::GetThemes();
    EXPECT_EQ(&first, &KVThemes::GetThemes());
    first.SetCurrentTheme("Printing-Mode");
    // The reference first dangles from here on. The next GetThemes call builds a new registry,
    // which reads the name just saved.
    KVThemes::DestroyThemes();
    EXPECT_EQ("Printing-Mode", Stored().strings[KVThemes::kCurrentThemePreference]);
    EXPECT_EQ("Printing-Mode", KVThemes::GetThemes().GetCurrentThemeName());
    // Ends the registry while the fixture's store is still installed; left alive, it would be
    // handed to any later GetThemes call in this process with its state from this test.
    KVThemes::DestroyThemes();
}

// A store that may no longer be written, as the program's own is once its Qt application is gone:
// any write ends the process with status 3.
class GoneStore : public kvthemetest::FakePreferenceImp {
public:
    // The store behind it is empty, so reads find nothing and the themes keep their defaults; only
    // writes are fatal.
    GoneStore() : FakePreferenceImp(std::make_shared<kvthemetest::StoredPreferences>()) {}
    void SetString(const std::string& key, const std::string&) override { Gone(key); }
    void SetDictionary(const std::string& key, const KVPreferenceDictionary&) override { Gone(key); }

private:
    [[noreturn]] static void Gone(const std::string& key) {
        std::fprintf(stderr, "\"%s\" written after the application ended\n", key.c_str());
        // Unlike std::exit, _Exit runs no static destructors or exit handlers, so it can be called
        // while the process is already exiting.
        std::_Exit(3);
    }
};

class GoneStoreFactory : public KVPreferencesFactory {
public:
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override {
        return std::make_unique<GoneStore>();
    }
    std::string GetDomain() const override { return "test.themes.gone"; }
};

// The process-wide registry saved itself from a static destructor as the process exited, after the
// Qt application its store writes through had gone: the benchmark program crashed there. Saving
// is DestroyThemes' work, done while the application runs.
TEST(KVThemesAtExitTest, ARegistryStillAliveAtExitWritesNothing) {
    kvtest::ExpectInFreshProcess([] {
        // Installed directly rather than by a scoped object, so the factory is still in place when
        // static destructors run.
        KVPreferencesFactory::SetInstance(std::make_unique<GoneStoreFactory>());
        // Choosing a theme does not write by itself. The lambda ends without DestroyThemes, so the
        // registry is still alive at exit with a changed current theme, and a write then would end
        // the process with status 3.
        EXPECT_EQ("Night-Mode", KVThemes::GetThemes().SetCurrentTheme("Night-Mode"));
    });
}

TEST(KVThemesWithoutStoreTest, WorkWithDefaults) {
    // The fixture would install a store, so this is a plain test that clears the factory first.
    KVPreferencesFactory::Reset();
    KVThemes themes;
    EXPECT_EQ("File-Mode", themes.GetCurrentThemeName());
    EXPECT_EQ(KVColor::Black, themes.GetColor(nullptr, kTextColor));
}

}  // namespace
