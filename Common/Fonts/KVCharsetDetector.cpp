/*
 * Cuts a text into runs at the letters where the writing system changes and names a font for each
 * run. The constructor picks the entries of a shared static table that the mask allows, then
 * analyses; SetString analyses a new text with the same picks. An analysis turns the UTF-8 text
 * into UTF-16, finds the run starts, closes them into adjoining ranges and hands runs and text to
 * the one result object, which the next analysis refills.
 */
#include "Common/Fonts/KVCharsetDetector.h"

#include <unicode/uchar.h>

#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVLanguageUtils.h"
#include "Common/Strings/KVString.h"

namespace {

// The two Latin entries hold the same range, so their order decides: with both bits in the mask,
// FindScript meets the screenplay entry first and the text font is not used.
std::vector<KVCharsetDetector::Script> MakeScriptTable() {
    return {
        {KVCharsetDetector::kLatinScreenplay, {{0x0000, 0x024F}}, kScreenplayFontName},
        {KVCharsetDetector::kLatinText, {{0x0000, 0x024F}}, kTextFontName},
        {KVCharsetDetector::kCJK,
         {{0x2E80, 0xA4CF}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, {0xFE30, 0xFE6F}},
         kCJKFontName},
        {KVCharsetDetector::kDevanagari, {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}}, kDevanagariFontName},
        {KVCharsetDetector::kCyrillic,
         {{0x0400, 0x052F}, {0x1C80, 0x1C8F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}, {0xFE20, 0xFE2F}},
         kCJKFontName},
    };
}

// One run found by the analysis: where it starts and its writing system (null for none).
struct FoundRun {
    int start = 0;
    const KVCharsetDetector::Script* script = nullptr;
};

// SetName marks just the name valid, so a run's font says nothing about size, style or colours;
// for null nothing is valid.
KVFontDesc FontOf(const KVCharsetDetector::Script* script) {
    KVFontDesc font;
    if (script) font.SetName(script->fontName);
    return font;
}

}  // namespace

const std::vector<KVCharsetDetector::Script>& KVCharsetDetector::GetScriptTable() {
    static const std::vector<Script> table = MakeScriptTable();
    return table;
}

KVCharsetDetector::KVCharsetDetector() : KVCharsetDetector(std::string(), kAllScripts) {}

KVCharsetDetector::KVCharsetDetector(const std::string& text) : KVCharsetDetector(text, kAllScripts) {}

KVCharsetDetector::KVCharsetDetector(int mask) : KVCharsetDetector(std::string(), mask) {}

KVCharsetDetector::KVCharsetDetector(const std::string& text, int mask) : mText(text) {
    SelectScripts(mask);
    Analyse();
}

// Appends, so it runs once, and before Analyse, which finds no writing system while mScripts is
// empty. The kept pointers stay good because the table is static.
void KVCharsetDetector::SelectScripts(int mask) {
    for (const Script& script : GetScriptTable()) {
        if ((mask & script.bit) != 0) mScripts.push_back(&script);
    }
}

KVAttributedString& KVCharsetDetector::SetString(const std::string& text) {
    mText = text;
    Analyse();
    return mResult;
}

const KVCharsetDetector::Script* KVCharsetDetector::FindScript(char16_t unit) const {
    for (const Script* script : mScripts) {
        for (const auto& [first, last] : script->ranges) {
            if (unit >= first && unit <= last) return script;
        }
    }
    return nullptr;
}

// One pass over the UTF-16 units: a letter whose writing system differs from the current one
// starts a new run; everything that is not a letter stays in the run before it.
void KVCharsetDetector::Analyse() {
    mResult.Clear();
    if (mText.empty()) return;
    const KVString::UTF16String units = KVString(mText).ToUTF16();
    std::vector<FoundRun> found(1);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // Digits, spaces, punctuation, combining marks and surrogate halves are not letters to
        // ICU, so they never cut a run.
        if (!u_isalpha(unit)) continue;
        const Script* script = FindScript(unit);
        // Only a letter at unit 0 gives the first run its system: "12 ab" with all scripts gives 0
        // to 3 without a font and 3 to 5 in the screenplay font.
        if (i == 0) {
            found.back().script = script;
        } else if ((script ? script->bit : 0) != (found.back().script ? found.back().script->bit : 0)) {
            // Null was compared as bit 0, so neighbouring letters of systems outside the mask
            // share one run.
            found.push_back({static_cast<int>(i), script});
        }
    }
    std::vector<KVAttributedString::Run> runs;
    runs.reserve(found.size());
    for (std::size_t r = 0; r < found.size(); ++r) {
        const int end = r + 1 < found.size() ? found[r + 1].start : static_cast<int>(units.size());
        runs.emplace_back(KVGenericRange<int>(found[r].start, end), FontOf(found[r].script));
    }
    mResult.TakeRuns(runs);
    mResult.TakeText(mText);
}
