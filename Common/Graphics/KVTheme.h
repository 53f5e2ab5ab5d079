#pragma once
// KVTheme: one named set of interface colours (reached as KVThemes::KVTheme).

#include <string>
#include <unordered_map>

#include "Common/Graphics/KVColor.h"

// The colour keys every theme holds.
namespace KVThemeKeys {
inline constexpr const char* kBackgroundColor = "BackgroundColor";
inline constexpr const char* kTextColor = "TextColor";
inline constexpr const char* kPageColor = "PageColor";
inline constexpr const char* kBoardBkgColor = "BoardBkgColor";
inline constexpr const char* kBoardForeColor = "BoardForeColor";
inline constexpr const char* kRulerBkgColor = "RulerBkgColor";
inline constexpr const char* kRulerOutlineColor = "RulerOutlineColor";
inline constexpr const char* kBeatBkgColor = "BeatBkgColor";
inline constexpr const char* kBorderStrokeColor = "BorderStrokeColor";
}  // namespace KVThemeKeys

// A theme: a name ("File-Mode", "Printing-Mode", "Night-Mode") and the colour of each theme key.
// The registry KVThemes holds the application's themes; every text object also carries a theme
// of its own (it derives from this class), whose colours apply while its name is the current one.
// Non-"File-Mode" themes keep their colours in the preferences: a dictionary of colour texts
// under the theme's name.
class KVTheme {
public:
    using ColorMap = std::unordered_map<std::string, KVColor>;
    enum class Loading { kLoadSavedColors, kDefaultsOnly };

    // Copies the name and colours, then loads the saved colours of that name (LoadColors).
    KVTheme(std::string name, ColorMap colors);
    // The same, loading the saved colours only when asked to.
    KVTheme(std::string name, ColorMap colors, Loading loading);
    ~KVTheme() = default;
    KVTheme(const KVTheme&) = default;
    KVTheme& operator=(const KVTheme&) = default;

    const std::string& GetName() const { return mName; }
    const ColorMap& GetColors() const { return mColors; }

    // The key's colour; Black when the theme has no such key.
    KVColor GetColor(const std::string& key) const;
    // Stores the colour under the key (adding the key) and answers the previous colour (Black
    // when there was none).
    KVColor SetColor(const std::string& key, const KVColor& color);

    // Replaces each colour of the theme by its saved text when that text parses; empty and
    // malformed texts and saved keys the theme lacks are ignored. Nothing is read for "File-Mode",
    // nor when no preferences store is installed.
    void LoadColors();
    // Writes every colour's text form under the theme's name; does nothing for "File-Mode" or
    // when no preferences store is installed.
    void SaveColors() const;

private:
    std::string mName;
    ColorMap mColors;
};
