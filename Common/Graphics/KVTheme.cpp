/*
 * Holds a theme's colours in a hash map and exchanges them with a preferences dictionary filed
 * under the theme's name. Construction takes the given colours as defaults and optionally lays the
 * saved ones over them; changes reach the preferences only through SaveColors. Loading and saving
 * pass the same gate, KeepsSavedColors.
 */
#include "Common/Graphics/KVTheme.h"

#include <utility>

#include "Common/Graphics/KVThemes.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace {
// The "File-Mode" theme is the built-in appearance: its colours are never stored. Without an
// installed preferences store (tools, some tests) themes simply keep their colours.
bool KeepsSavedColors(const std::string& themeName) {
    return themeName != KVThemes::kFileMode && KVPreferencesFactory::TryGetInstance() != nullptr;
}
}  // namespace

KVTheme::KVTheme(std::string name, ColorMap colors)
    : KVTheme(std::move(name), std::move(colors), Loading::kLoadSavedColors) {}

KVTheme::KVTheme(std::string name, ColorMap colors, Loading loading)
    : mName(std::move(name)), mColors(std::move(colors)) {
    // Must follow the filling of mColors, because LoadColors only overwrites keys that are already
    // there.
    if (loading == Loading::kLoadSavedColors) LoadColors();
}

KVColor KVTheme::GetColor(const std::string& key) const {
    const auto found = mColors.find(key);
    return found != mColors.end() ? found->second : KVColor::Black;
}

KVColor KVTheme::SetColor(const std::string& key, const KVColor& color) {
    // try_emplace leaves an existing entry alone, so the old colour is still there for exchange to
    // hand back.
    const auto [position, added] = mColors.try_emplace(key, color);
    if (added) return KVColor::Black;
    return std::exchange(position->second, color);
}

void KVTheme::LoadColors() {
    if (!KeepsSavedColors(mName)) return;
    KVPreferenceDictionary saved;
    KVPreferences().GetDictionary(mName, saved);
    for (auto& [key, color] : mColors) {
        const auto found = saved.find(key);
        if (found == saved.end() || found->second.empty()) continue;
        const KVColor parsed = KVColor::FromHexString(found->second);
        if (parsed != KVColor::Unset) color = parsed;
    }
}

void KVTheme::SaveColors() const {
    if (!KeepsSavedColors(mName)) return;
    KVPreferenceDictionary texts;
    // Unchanged defaults are written too, so once saved, the stored text outranks a changed
    // default at the next load.
    for (const auto& [key, color] : mColors) texts.emplace(key, color.ToHexString());
    KVPreferences().SetDictionary(mName, texts);
}
