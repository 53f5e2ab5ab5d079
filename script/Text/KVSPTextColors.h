#pragma once
// KVSPTextColors: the theme colours of a screenplay text.

#include "Common/Graphics/KVColor.h"

class KVSPText;

// Reads the text's colours through the themes, for the text: "PageColor", "TextColor",
// "BackgroundColor" (the window) and "BorderStrokeColor" of the current theme, the page and text
// colours of the "File-Mode" theme as the defaults, and the revision page colours. Made with the
// text, which it must not outlive.
class KVSPTextColors {
public:
    explicit KVSPTextColors(KVSPText& text) : mText(text) {}
    KVSPTextColors(const KVSPTextColors&) = delete;
    KVSPTextColors& operator=(const KVSPTextColors&) = delete;

    // The colour of the key (KVThemeKeys) in the current theme.
    KVColor Get(const char* key) const;
    // The page and text colours of the "File-Mode" theme.
    KVColor GetDefaultBackground() const;
    KVColor GetDefaultForeground() const;
    KVColor GetWindow() const;
    // While revision page colours are shown, the page colour of the revision set that governs the
    // page (KVRevisionUtils) when that set exists and its id is above 0; else the page colour.
    KVColor GetPage(int page) const;
    // The page colour drawn where the page colour is the background colour: white while revision
    // page colours are shown, else "BackgroundColor".
    KVColor GetPageFallback() const;
    // The revision manager's page-colour switch.
    bool ShowsRevisionPageColors() const;

private:
    KVSPText& mText;
};
