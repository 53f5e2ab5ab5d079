#pragma once
// KVThemes: the registry of the colour themes and of the current one.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVTheme.h"

// The process-wide list of the themes "File-Mode" (normal appearance), "Printing-Mode" and
// "Night-Mode", in that order, with the current one. Colours are asked for by theme key, naming
// the theme object (normally the text asking, or null): a text's own colours answer only while
// its theme bears the current theme's name; otherwise the registry's current theme answers.
// Built from the preferences (current theme, saved colours); on destruction it saves them.
// Main thread only.
class KVThemes {
public:
    using KVTheme = ::KVTheme;

    static constexpr const char* kFileMode = "File-Mode";
    static constexpr const char* kPrintingMode = "Printing-Mode";
    static constexpr const char* kNightMode = "Night-Mode";
    // Preference (string) holding the name of the current theme.
    static constexpr const char* kCurrentThemePreference = "Current Theme";

    // The process-wide registry, built on first use.
    static KVThemes& GetThemes();
    // Saves and destroys the process-wide registry now; the next GetThemes builds a new one. The
    // program calls it before its Qt application ends: a registry still alive at process exit is
    // destroyed without saving.
    static void DestroyThemes();

    // The "File-Mode" theme with the default colours (its ruler outline is the value of
    // KVColor::RulerOutlineGray at the time of the call). Loads nothing.
    static KVTheme MakeDefaultTheme();
    // The "Night-Mode" default colours.
    static KVTheme::ColorMap NightModeDefaultColors();

    // Builds a registry: reads "Current Theme", makes the three themes (loading the saved
    // "Night-Mode" colours) and makes the named theme current ("File-Mode" when none matches).
    KVThemes();
    // Writes "Current Theme" and saves every theme's colours, unless discarded.
    ~KVThemes();
    // Makes the destructor save nothing: for a registry outliving the preference stores.
    void DiscardWithoutSaving();
    KVThemes(const KVThemes&) = delete;
    KVThemes& operator=(const KVThemes&) = delete;

    std::string GetCurrentThemeName() const;
    // Makes the first theme of that name current ("File-Mode" when there is none) and answers the
    // name of the current theme afterwards. Nothing changes when the name is already current.
    std::string SetCurrentTheme(const std::string& name);

    // The colour of the theme that answers (see the class comment); Black for a missing key.
    KVColor GetColor(const KVTheme* themeObject, const std::string& key) const;
    // Changes the colour in the theme that answers and returns the previous colour.
    KVColor SetColor(KVTheme* themeObject, const std::string& key, const KVColor& color);
    // Sets the colour in the theme object when it bears themeName, else in every registry theme
    // of that name.
    void SetThemeColor(KVTheme* themeObject, const std::string& themeName, const std::string& key,
                       const KVColor& color);
    // The theme object's colour when it is named "File-Mode", else the registry's "File-Mode"
    // colour; Black for a missing key.
    KVColor GetFileModeColor(const KVTheme* themeObject, const std::string& key) const;

    // The themes in creation order.
    const std::vector<KVTheme>& GetThemeList() const { return mThemes; }

private:
    const KVTheme& Current() const { return mThemes[mCurrent]; }
    KVTheme& Current() { return mThemes[mCurrent]; }

    std::vector<KVTheme> mThemes;
    std::size_t mCurrent = 0;  // always a valid index of mThemes
    bool mSaveOnDestruction = true;
};
