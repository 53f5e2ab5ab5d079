/*
 * Checks a single theme: reading and setting colours by key, its default colours, and saving to
 * and loading from a preferences dictionary named after the theme. A theme reaches the store
 * through the process-wide preferences factory, so tests that touch it create a
 * ScopedFakePreferences first and then seed or inspect its dictionaries directly. Themes built
 * with Loading::kDefaultsOnly start from the given colours; those built without it let stored
 * texts replace them while they are constructed.
 */
#include "Common/Graphics/KVTheme.h"

#include <gtest/gtest.h>

#include "Common/Graphics/KVThemes.h"
#include "tests/Common/Graphics/KVColorTestPrinting.h"
#include "tests/Common/Graphics/KVThemeTestPreferences.h"
#include "tests/support/KVFreshProcess.h"

namespace {

using kvthemetest::ScopedFakePreferences;
using namespace KVThemeKeys;

constexpr KVColor Grey(std::int32_t level) {
    return KVColor(level, level, level);
}

TEST(KVThemeTest, GetAndSetColorAnswerBlackForMissingKeys) {
    KVTheme theme("Custom", {{kTextColor, KVColor::Red}}, KVTheme::Loading::kDefaultsOnly);
    EXPECT_EQ(KVColor::Red, theme.GetColor(kTextColor));
    EXPECT_EQ(KVColor::Black, theme.GetColor("NoSuchKey"));
    // SetColor answers the colour it replaces: Red here, and Black for a key that had none, which
    // is then added.
    EXPECT_EQ(KVColor::Red, theme.SetColor(kTextColor, KVColor::Blue));
    EXPECT_EQ(KVColor::Blue, theme.GetColor(kTextColor));
    EXPECT_EQ(KVColor::Black, theme.SetColor("NewKey", KVColor::Mint));
    EXPECT_EQ(KVColor::Mint, theme.GetColor("NewKey"));
}

TEST(KVThemeTest, DefaultThemeHasTheNineFileModeColours) {
    const KVTheme theme = KVThemes::MakeDefaultTheme();
    EXPECT_EQ("File-Mode", theme.GetName());
    // Eight of the nine are checked below. The ninth, the ruler outline, depends on when the theme
    // is made and has its own test.
    EXPECT_EQ(9u, theme.GetColors().size());
    EXPECT_EQ(Grey(0xECEC), theme.GetColor(kBackgroundColor));
    EXPECT_EQ(KVColor::Black, theme.GetColor(kTextColor));
    EXPECT_EQ(KVColor::White, theme.GetColor(kPageColor));
    EXPECT_EQ(KVColor(0xF1F1, 0xF1F1, 0xF2F2), theme.GetColor(kBoardBkgColor));
    EXPECT_EQ(Grey(0xDBDB), theme.GetColor(kBoardForeColor));
    EXPECT_EQ(Grey(0xECEC), theme.GetColor(kRulerBkgColor));
    EXPECT_EQ(KVColor::White, theme.GetColor(kBeatBkgColor));
    EXPECT_EQ(Grey(0xC6C6), theme.GetColor(kBorderStrokeColor));
}

// In a fresh process, so the standard colours start at their load values.
TEST(KVThemeTest, DefaultRulerOutlineIsTheGreyOfTheMomentTheThemeIsMade) {
    kvtest::ExpectInFreshProcess([] {
        const KVTheme before = KVThemes::MakeDefaultTheme();
        KVColor::InitializeStandardColors();
        const KVTheme after = KVThemes::MakeDefaultTheme();
        // Both themes are read after the standard colours changed, so this also shows that a theme
        // keeps the grey it was made with.
        EXPECT_EQ(Grey(0x8888), before.GetColor(kRulerOutlineColor));
        EXPECT_EQ(Grey(0xECEC), after.GetColor(kRulerOutlineColor));
    });
}

TEST(KVThemeTest, SaveWritesTheTextFormUnderTheThemeName) {
    ScopedFakePreferences prefs;
    KVTheme theme("Night-Mode", {{kTextColor, KVColor::White}, {kPageColor, KVColor::None}},
                  KVTheme::Loading::kDefaultsOnly);
    theme.SaveColors();
    // The keys are spelled out because they are what stored preferences contain. None has a text
    // of its own made of letters that are not hex digits, so it cannot be confused with a real
    // colour.
    const KVPreferenceDictionary expected{{"PageColor", "#RRRRGGGGBBBB"}, {"TextColor", "#FFFFFFFFFFFF"}};
    EXPECT_EQ(expected, prefs.stored->dictionaries["Night-Mode"]);
}

TEST(KVThemeTest, LoadTakesTheTextsThatParseAndKeepsTheRest) {
    ScopedFakePreferences prefs;
    prefs.stored->dictionaries["Night-Mode"] = {
        {kTextColor, "#123412341234"},    // replaces the default
        {kPageColor, ""},                 // empty: skipped
        {kBeatBkgColor, "#12341234123"},  // malformed: skipped
        {kBorderStrokeColor, "#RRRRGGGGBBBB"},
        {"UnknownKey", "#FFFF00000000"},  // not a key of the theme: ignored
    };
    // Loading happens in the constructor, so the dictionary has to be filled before this line.
    const KVTheme theme("Night-Mode", KVThemes::NightModeDefaultColors());
    EXPECT_EQ(Grey(0x1234), theme.GetColor(kTextColor));
    EXPECT_EQ(Grey(0x44EE), theme.GetColor(kPageColor));
    EXPECT_EQ(Grey(0x9911), theme.GetColor(kBeatBkgColor));
    EXPECT_EQ(KVColor::None, theme.GetColor(kBorderStrokeColor));
    EXPECT_EQ(KVColor::Black, theme.GetColor("UnknownKey"));
    EXPECT_EQ(9u, theme.GetColors().size());
}

TEST(KVThemeTest, SavedColoursRoundTrip) {
    ScopedFakePreferences prefs;
    KVTheme saved("Printing-Mode", KVThemes::MakeDefaultTheme().GetColors(), KVTheme::Loading::kDefaultsOnly);
    saved.SetColor(kPageColor, KVColor::Yellow);
    // The two bytes of each channel differ, so a text form that kept only eight bits per channel
    // would fail: 0x0102 would come back as 0x0101 or 0x0202.
    saved.SetColor(kTextColor, KVColor(0x0102, 0xA0B0, 0xFFFE));
    saved.SaveColors();
    const KVTheme loaded("Printing-Mode", KVThemes::MakeDefaultTheme().GetColors());
    EXPECT_EQ(saved.GetColors(), loaded.GetColors());
}

TEST(KVThemeTest, FileModeColoursAreNeverStoredNorRead) {
    ScopedFakePreferences prefs;
    prefs.stored->dictionaries["File-Mode"] = {{kTextColor, "#FFFF00000000"}};
    KVTheme theme("File-Mode", KVThemes::MakeDefaultTheme().GetColors());
    EXPECT_EQ(KVColor::Black, theme.GetColor(kTextColor));
    // Zero reads shows that the constructor does not even ask the store, rather than asking and
    // dropping the answer.
    EXPECT_EQ(0, prefs.stored->dictionaryReads);
    theme.SetColor(kPageColor, KVColor::Red);
    theme.SaveColors();
    // The seeded dictionary is unchanged; had the save gone through, it would hold the red page
    // colour.
    EXPECT_EQ((KVPreferenceDictionary{{kTextColor, "#FFFF00000000"}}),
              prefs.stored->dictionaries["File-Mode"]);
}

TEST(KVThemeTest, WithoutAPreferencesStoreThemesKeepTheirColours) {
    KVPreferencesFactory::Reset();
    KVTheme theme("Night-Mode", KVThemes::NightModeDefaultColors());
    EXPECT_EQ(KVColor::White, theme.GetColor(kTextColor));
    EXPECT_NO_THROW(theme.SaveColors());
}

}  // namespace
