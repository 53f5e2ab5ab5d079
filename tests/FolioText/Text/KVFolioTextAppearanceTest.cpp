/*
 * Tests the look of a text: its switches, its colours and the theme. The switches are checked
 * against the engine's attribute word, the colours through the getters and the folio data, and the
 * page colour also in the engine's globals. Theme changes go through KVThemes, which outlives a
 * single text, so the fixture destroys the themes after each test.
 */
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <functional>

#include "Common/Graphics/KVThemes.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentSettings.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

class KVFolioTextAppearanceTest : public FolioTesting::FTTextFixture {
protected:
    void TearDown() override {
        // The themes go before the base fixture is torn down, and a theme chosen in one test does
        // not carry over to the next.
        KVThemes::DestroyThemes();
        FTTextFixture::TearDown();
    }
};

struct SwitchCase {
    const char* what;
    std::int64_t attribute;
    std::function<void(KVFolioText&, bool)> set;
    // May be null, as for the caret switch, in which case the attribute bit alone is checked.
    std::function<bool(KVFolioText&)> get;
};

TEST_F(KVFolioTextAppearanceTest, SwitchesSetTheirOwnAttributeBitOnly) {
    const SwitchCase cases[] = {
        {"invisibles", 0x80, [](KVFolioText& t, bool on) { t.SetShowInvisibles(on); },
         [](KVFolioText& t) { return t.GetShowInvisibles(); }},
        {"smart quotes", 0x800, [](KVFolioText& t, bool on) { t.SetSmartQuotes(on); },
         [](KVFolioText& t) { return t.GetSmartQuotes(); }},
        {"hidden caret", 0x8, [](KVFolioText& t, bool on) { t.SetHideCaret(on); }, nullptr},
    };
    for (const SwitchCase& c : cases) {
        KVFolioText text;
        const std::int64_t before = TextEngine::GetAttributes(text.GetEngineRef());
        c.set(text, true);
        // Comparing the whole word with the old one plus a single bit also catches a setter that
        // disturbs its neighbours.
        EXPECT_EQ(before | c.attribute, TextEngine::GetAttributes(text.GetEngineRef())) << c.what;
        if (c.get) {
            EXPECT_TRUE(c.get(text)) << c.what;
        }
        c.set(text, false);
        // The expected word is the old one with the bit cleared, not the old one itself, so the
        // check also holds for a bit that was set to begin with.
        EXPECT_EQ(before & ~c.attribute, TextEngine::GetAttributes(text.GetEngineRef())) << c.what;
        if (c.get) {
            EXPECT_FALSE(c.get(text)) << c.what;
        }
    }
}

TEST_F(KVFolioTextAppearanceTest, ColoursAreKeptWhereTheyTravel) {
    KVFolioText text;
    const KVColor page(0x1000, 0x2000, 0x3000);
    const KVColor ink(0x4000, 0x5000, 0x6000);
    text.SetBackgroundColor(page);
    text.SetForegroundColor(ink);
    text.SetInvisiblesColor(KVColor::White);
    EXPECT_EQ(page, text.GetBackgroundColor());
    EXPECT_EQ(page, text.GetFileModeBackgroundColor());
    EXPECT_EQ(ink, text.GetFolioData().foregroundColor);
    EXPECT_EQ(ink, text.GetFileModeForegroundColor());
    EXPECT_EQ(KVColor::White, text.GetFolioData().invisiblesColor);
    EXPECT_EQ(KVColor::White, text.GetInvisiblesColor());
}

TEST_F(KVFolioTextAppearanceTest, ThemeColoursReachTheEngineWidePageColour) {
    KVFolioText text;
    const KVColor page(0x1100, 0x2200, 0x3300);
    text.SetBackgroundColor(page);
    text.ApplyThemeColors();
    // Setting the colour and applying the theme colours come first; the global then holds the page
    // colour in the engine's own form, hence the conversion.
    EXPECT_EQ(KVFolioUtils::ColorToEngineColor(page), Globals()->pageColor);

    const std::string before = KVThemes::GetThemes().GetCurrentThemeName();
    // SwitchTheme returns the name of the theme it replaces, which is what a caller needs to
    // switch back, as done two lines below.
    EXPECT_EQ(before, text.SwitchTheme(KVThemes::kNightMode));
    EXPECT_EQ(KVThemes::kNightMode, KVThemes::GetThemes().GetCurrentThemeName());
    EXPECT_EQ(KVThemes::kNightMode, text.SwitchTheme(before));
}

}  // namespace
