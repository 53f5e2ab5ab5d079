/*
 * Keeps the three themes and the index of the current one, and routes each colour query or change
 * to the caller's theme object or to a registry theme by comparing names. GetThemes builds the
 * registry on demand in a static slot, reading the preferences as it does. DestroyThemes empties
 * the slot, and the registry's destructor then writes the preferences, so it has to run while the
 * preferences store is still installed.
 */
#include "Common/Graphics/KVThemes.h"

#include <utility>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace {

constexpr KVColor Grey(std::int32_t level) {
    return KVColor(level, level, level);
}

// The process-wide registry. DestroyThemes saves it while the application still runs; one still
// here when the process exits goes unsaved, since by then the preference stores and the Qt
// application they write through may be gone.
struct ProcessThemesSlot {
    std::unique_ptr<KVThemes> themes;
    // This body runs before the themes member is destroyed, so the flag is set in time for
    // ~KVThemes to see it. After DestroyThemes the pointer is null and there is nothing to mark.
    ~ProcessThemesSlot() {
        if (themes) themes->DiscardWithoutSaving();
    }
};

// Returns the pointer by reference so that GetThemes and DestroyThemes fill and empty the same
// slot.
std::unique_ptr<KVThemes>& ProcessThemes() {
    static ProcessThemesSlot slot;
    return slot.themes;
}

std::string ReadCurrentThemePreference() {
    std::string name;
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().GetString(KVThemes::kCurrentThemePreference, name);
    return name;
}

}  // namespace

// A reference obtained here dangles after DestroyThemes; fetch the registry again instead of
// keeping one across that call.
KVThemes& KVThemes::GetThemes() {
    std::unique_ptr<KVThemes>& themes = ProcessThemes();
    if (!themes) themes = std::make_unique<KVThemes>();
    return *themes;
}

void KVThemes::DestroyThemes() {
    ProcessThemes().reset();
}

KVTheme KVThemes::MakeDefaultTheme() {
    using namespace KVThemeKeys;
    return KVTheme(kFileMode,
                   {{kBackgroundColor, KVColor::BackgroundGray()},
                    {kPageColor, KVColor::White},
                    {kTextColor, KVColor::Black},
                    {kBoardBkgColor, KVColor(0xF1F1, 0xF1F1, 0xF2F2)},
                    {kBoardForeColor, Grey(0xDBDB)},
                    {kRulerBkgColor, KVColor::BackgroundGray()},
                    {kRulerOutlineColor, KVColor::RulerOutlineGray()},
                    {kBeatBkgColor, KVColor::White},
                    {kBorderStrokeColor, KVColor::BorderGray()}},
                   KVTheme::Loading::kDefaultsOnly);
}

KVTheme::ColorMap KVThemes::NightModeDefaultColors() {
    using namespace KVThemeKeys;
    return {{kBackgroundColor, Grey(0x2277)},    {kPageColor, Grey(0x44EE)},
            {kTextColor, KVColor::White},        {kBoardBkgColor, Grey(0x2277)},
            {kBoardForeColor, Grey(0x44EE)},     {kRulerBkgColor, Grey(0x2277)},
            {kRulerOutlineColor, Grey(0x44EE)},  {kBeatBkgColor, Grey(0x9911)},
            {kBorderStrokeColor, KVColor::Black}};
}

KVThemes::KVThemes() {
    const std::string savedCurrent = ReadCurrentThemePreference();
    // Room for all three avoids a reallocation while the second theme is built from the first
    // one's colours.
    mThemes.reserve(3);
    mThemes.push_back(MakeDefaultTheme());
    mThemes.emplace_back(kPrintingMode, mThemes.front().GetColors(), KVTheme::Loading::kDefaultsOnly);
    mThemes.emplace_back(kNightMode, NightModeDefaultColors());
    mCurrent = 0;
    // Index 0 is "File-Mode", which stays current when no name was saved or the saved one is
    // unknown.
    if (!savedCurrent.empty()) SetCurrentTheme(savedCurrent);
}

void KVThemes::DiscardWithoutSaving() {
    mSaveOnDestruction = false;
}

KVThemes::~KVThemes() {
    if (!mSaveOnDestruction) return;
    // Saving must not throw out of a destructor; a store that fails loses only this run's theme
    // changes.
    try {
        if (!KVPreferencesFactory::TryGetInstance()) return;
        KVPreferences().SetString(kCurrentThemePreference, Current().GetName());
        // SaveColors itself skips "File-Mode", so the loop needs no exception for it.
        for (const KVTheme& theme : mThemes) theme.SaveColors();
    } catch (...) {
    }
}

std::string KVThemes::GetCurrentThemeName() const {
    return Current().GetName();
}

// The index goes back to 0 before the search, so an unknown name also changes the current theme:
// with "Night-Mode" current, asking for "Other" returns "File-Mode". Callers can detect this by
// comparing the result with the name they passed.
std::string KVThemes::SetCurrentTheme(const std::string& name) {
    if (name == Current().GetName()) return name;
    mCurrent = 0;
    for (std::size_t i = 0; i < mThemes.size(); ++i) {
        if (mThemes[i].GetName() == name) {
            mCurrent = i;
            break;
        }
    }
    return Current().GetName();
}

// The match is by name, not identity: an object named "Night-Mode" answers with its own colours
// only while "Night-Mode" is current. A key missing from the chosen theme gives Black; the other
// theme is not tried.
KVColor KVThemes::GetColor(const KVTheme* themeObject, const std::string& key) const {
    if (themeObject && themeObject->GetName() == Current().GetName()) return themeObject->GetColor(key);
    return Current().GetColor(key);
}

// Chooses the theme as GetColor does, so GetColor with the same object sees the change while the
// current theme stays the same. When the object takes the colour, the registry's theme keeps its
// old one.
KVColor KVThemes::SetColor(KVTheme* themeObject, const std::string& key, const KVColor& color) {
    if (themeObject && themeObject->GetName() == Current().GetName())
        return themeObject->SetColor(key, color);
    return Current().SetColor(key, color);
}

// The current theme plays no part here. A name that neither the object nor a registry theme bears
// changes nothing.
void KVThemes::SetThemeColor(KVTheme* themeObject, const std::string& themeName, const std::string& key,
                             const KVColor& color) {
    if (themeObject && themeObject->GetName() == themeName) {
        themeObject->SetColor(key, color);
        return;
    }
    for (KVTheme& theme : mThemes)
        if (theme.GetName() == themeName) theme.SetColor(key, color);
}

KVColor KVThemes::GetFileModeColor(const KVTheme* themeObject, const std::string& key) const {
    if (themeObject && themeObject->GetName() == kFileMode) return themeObject->GetColor(key);
    for (const KVTheme& theme : mThemes)
        if (theme.GetName() == kFileMode) return theme.GetColor(key);
    return KVColor::Black;
}
