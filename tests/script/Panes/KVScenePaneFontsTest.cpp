/*
 * Checks that the presets which derive the scene panes' fonts from a base font change just the
 * style and text colour. A table pairs each preset with the style and colour it should give, and
 * one test applies every row to the same base and compares whole fonts, so a change to the name,
 * size, background or remaining numbers also fails. Two further tests pin the default font and the
 * style of the heading placeholder.
 */
#include "script/Panes/KVScenePaneFonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Common/Graphics/KVColor.h"

namespace {

using KVScenePaneFonts::FieldForm;

constexpr KVColor kBlue{0, 0, 40000};
constexpr KVColor kDarkRed{40000, 0, 0};
constexpr KVColor kGray{49344, 49344, 49344};
constexpr KVColor kBaseText{0x1111, 0x2222, 0x3333};
constexpr KVColor kBaseBackground{0x4444, 0x5555, 0x6666};
// Underline is in no preset's own style, so a row expecting this value shows that the preset left
// the base's style alone, while a row expecting 1, 2 or 3 shows that it replaced the style.
constexpr std::int32_t kBaseStyle = KVFontSpec::kUnderline;

// A base with every field set apart from the defaults, so that a preset that touched another
// field shows.
KVFontSpec Base() {
    return KVFontSpec("Helvetica", 14, kBaseStyle, kBaseText, kBaseBackground, 5, 6, 7);
}

struct PresetCase {
    const char* name;
    std::function<KVFontSpec(const KVFontSpec&)> preset;
    std::int32_t style;
    KVColor textColor;
};

// Plain takes the form too but ignores it: its placeholder row expects the same underline and text
// colour as its text row, unlike title and summary, whose placeholders turn gray.
const PresetCase kCases[] = {
    {"scene heading", [](const KVFontSpec& f) { return KVScenePaneFonts::SceneHeading(f, FieldForm::kText); },
     0x8001, kBlue},
    {"scene heading placeholder",
     [](const KVFontSpec& f) { return KVScenePaneFonts::SceneHeading(f, FieldForm::kPlaceholder); }, 3,
     kGray},
    {"title", [](const KVFontSpec& f) { return KVScenePaneFonts::Title(f, FieldForm::kText); }, 1, kBaseText},
    {"title placeholder",
     [](const KVFontSpec& f) { return KVScenePaneFonts::Title(f, FieldForm::kPlaceholder); }, 3, kGray},
    {"summary", [](const KVFontSpec& f) { return KVScenePaneFonts::Summary(f, FieldForm::kText); },
     kBaseStyle, kBaseText},
    {"summary placeholder",
     [](const KVFontSpec& f) { return KVScenePaneFonts::Summary(f, FieldForm::kPlaceholder); }, 2, kGray},
    {"scene number", [](const KVFontSpec& f) { return KVScenePaneFonts::SceneNumber(f); }, 1, kDarkRed},
    {"page number", [](const KVFontSpec& f) { return KVScenePaneFonts::PageNumber(f); }, 1, kBlue},
    {"plain", [](const KVFontSpec& f) { return KVScenePaneFonts::Plain(f); }, kBaseStyle, kBaseText},
    {"plain placeholder",
     [](const KVFontSpec& f) { return KVScenePaneFonts::Plain(f, FieldForm::kPlaceholder); }, kBaseStyle,
     kBaseText},
};

}  // namespace

TEST(KVScenePaneFontsTest, EachPresetSetsItsStyleAndColourAndKeepsTheRestOfTheBase) {
    for (const PresetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        KVFontSpec expected = Base();
        // The expected font starts from the same base as the input, so just the two values named
        // in the row may differ from it.
        expected.SetStyle(c.style);
        expected.SetTextColor(c.textColor);
        EXPECT_EQ(c.preset(Base()), expected);
    }
}

TEST(KVScenePaneFontsTest, TheDefaultFontIsArialElevenBlackOnWhite) {
    EXPECT_EQ(KVScenePaneFonts::GetDefaultFont(),
              KVFontSpec("Arial", 11, 0, KVColor::Black, KVColor::White, 0, 0, 0));
}

// The hint text of an empty heading is not shown in capitals.
TEST(KVScenePaneFontsTest, TheHeadingPlaceholderIsNotUpperCase) {
    const KVFontSpec font =
        KVScenePaneFonts::SceneHeading(KVScenePaneFonts::GetDefaultFont(), FieldForm::kPlaceholder);
    EXPECT_FALSE(font.HasStyle(KVFontSpec::kUpperCase));
}
