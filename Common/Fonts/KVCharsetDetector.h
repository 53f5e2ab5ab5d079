#pragma once
// KVCharsetDetector: splits a text into runs by writing system, each with its writing system's font.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"

// Splits a UTF-8 text into runs of writing systems and gives each run the font of its writing
// system, producing a KVAttributedString. Texts drawn or laid out outside the text engine (scene
// headings, index-card summaries) use it. The mask chooses the writing systems that get a font;
// text of the others gets a run with no valid format. Keep one detector and feed it through
// SetString to avoid choosing the writing systems again for every text.
class KVCharsetDetector {
public:
    // Script bits of the mask.
    static constexpr int kLatinScreenplay = 1;  // Latin in the screenplay font
    static constexpr int kLatinText = 2;        // Latin in the text font
    static constexpr int kCJK = 4;
    static constexpr int kDevanagari = 8;
    static constexpr int kCyrillic = 16;  // in the CJK font, which covers it
    static constexpr int kAllScripts = kLatinScreenplay | kLatinText | kCJK | kDevanagari | kCyrillic;
    // The masks the application uses: Latin gets no font; Latin in the screenplay font; Latin in
    // the text font.
    static constexpr int kNonLatinScripts = kAllScripts & ~(kLatinScreenplay | kLatinText);
    static constexpr int kScreenplayScripts = kAllScripts & ~kLatinText;
    static constexpr int kTextScripts = kAllScripts & ~kLatinScreenplay;

    // One writing system of the detector: inclusive ranges of UTF-16 units and its font.
    struct Script {
        int bit = 0;
        std::vector<std::pair<char16_t, char16_t>> ranges;
        std::string fontName;
    };

    // Every writing system, empty text.
    KVCharsetDetector();
    // Every writing system; analyses the text.
    explicit KVCharsetDetector(const std::string& text);
    // The writing systems of the mask, empty text.
    explicit KVCharsetDetector(int mask);
    // The writing systems of the mask; analyses the text.
    KVCharsetDetector(const std::string& text, int mask);
    virtual ~KVCharsetDetector() = default;

    // Replaces the text, analyses it and answers the result.
    KVAttributedString& SetString(const std::string& text);
    // The result of the last analysis (empty text and no runs for an empty text).
    KVAttributedString& GetAttributedString() { return mResult; }

    // The five writing systems in bit order, built once.
    static const std::vector<Script>& GetScriptTable();

private:
    void SelectScripts(int mask);
    void Analyse();
    // The selected writing system whose ranges hold the unit; null when none does.
    const Script* FindScript(char16_t unit) const;

    std::string mText;
    KVAttributedString mResult;
    // The selected writing systems in bit order: when two hold a unit, the lower bit wins.
    std::vector<const Script*> mScripts;
};
