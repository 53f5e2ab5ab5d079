/*
 * Derives pane fonts by copying a base font and overwriting at most its style and text colour. The
 * presets are constant tables; the public functions pick one and pass it to Apply. Fields with a
 * placeholder go through the Preset overload, which selects one of two changes and hands it to the
 * FontChange overload. Nothing is kept between calls, and the caller's base font is not modified.
 */
#include "script/Panes/KVScenePaneFonts.h"

#include <cstdint>
#include <optional>

#include "Common/Graphics/KVColor.h"
#include "script/Panes/KVIndexCardPrefs.h"

namespace {

constexpr std::int32_t kDefaultSize = 11;

constexpr KVColor kHeadingBlue{0, 0, 40000};
constexpr KVColor kNumberRed{40000, 0, 0};
constexpr KVColor kPlaceholderGray{49344, 49344, 49344};

// What a preset changes in its copy of the base font; an absent value keeps the base's.
struct FontChange {
    std::optional<std::int32_t> style;
    std::optional<KVColor> textColor;
};

// A preset: its change for field text and for the placeholder.
struct Preset {
    FontChange text;
    FontChange placeholder;
};

constexpr std::int32_t kBold = KVFontSpec::kBold;
constexpr std::int32_t kBoldItalic = KVFontSpec::kBold | KVFontSpec::kItalic;

const Preset kSceneHeading{{kBold | KVFontSpec::kUpperCase, kHeadingBlue}, {kBoldItalic, kPlaceholderGray}};
const Preset kTitle{{kBold, std::nullopt}, {kBoldItalic, kPlaceholderGray}};
// Two absent values make Apply return its copy untouched, while the placeholder entry still sets
// both style and colour.
const Preset kSummary{{std::nullopt, std::nullopt}, {KVFontSpec::kItalic, kPlaceholderGray}};
const FontChange kSceneNumber{kBold, kNumberRed};
const FontChange kPageNumber{kBold, kHeadingBlue};

KVFontSpec Apply(const KVFontSpec& base, const FontChange& change) {
    KVFontSpec font = base;
    // The preset's style is handed over whole, with none of the base's own style bits merged in,
    // so a preset that should keep a bit has to list it.
    if (change.style) font.SetStyle(*change.style);
    if (change.textColor) font.SetTextColor(*change.textColor);
    return font;
}

// Anything other than kPlaceholder is treated as field text.
KVFontSpec Apply(const KVFontSpec& base, const Preset& preset, KVScenePaneFonts::FieldForm form) {
    return Apply(base, form == KVScenePaneFonts::FieldForm::kPlaceholder ? preset.placeholder : preset.text);
}

}  // namespace

namespace KVScenePaneFonts {

KVFontSpec GetDefaultFont() {
    return KVFontSpec(KVIndexCardPrefs::kDefaultFontName, kDefaultSize, 0, KVColor::Black, KVColor::White);
}

KVFontSpec SceneHeading(const KVFontSpec& base, FieldForm form) {
    return Apply(base, kSceneHeading, form);
}

KVFontSpec Title(const KVFontSpec& base, FieldForm form) {
    return Apply(base, kTitle, form);
}

KVFontSpec Summary(const KVFontSpec& base, FieldForm form) {
    return Apply(base, kSummary, form);
}

KVFontSpec SceneNumber(const KVFontSpec& base) {
    return Apply(base, kSceneNumber);
}

KVFontSpec PageNumber(const KVFontSpec& base) {
    return Apply(base, kPageNumber);
}

KVFontSpec Plain(const KVFontSpec& base) {
    return base;
}

KVFontSpec Plain(const KVFontSpec& base, FieldForm) {
    return base;
}

}  // namespace KVScenePaneFonts
