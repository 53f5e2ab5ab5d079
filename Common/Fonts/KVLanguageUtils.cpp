/*
 * Picks the font for typed characters from the keyboard language, the current font and whether
 * that font has the character, then applies it to the selection. Both public-style entry points,
 * for script and for plain text, lead into AdjustFontForInput, which sets the name in the caller's
 * format and passes it to Apply. Font names come from two tables shared by all objects and filled
 * by the constructor.
 */
#include "Common/Fonts/KVLanguageUtils.h"

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontInputTarget.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontSpecHolder.h"
#include "Common/Text/KVRangeSpecStatics.h"

// A table is filled only while empty, so constructing another object leaves existing entries as
// they are.
KVLanguageUtils::KVLanguageUtils() {
    auto& defaults = DefaultFonts();
    if (defaults.empty()) {
        defaults = {{kEnglish, kTextFontName}, {kChinese, kCJKFontName}, {kHindi, kDevanagariFontName},
                    {kTurkish, kTextFontName}, {kPolish, kTextFontName}, {kPortuguese, kTextFontName},
                    {kRussian, kCJKFontName},  {kCzech, kTextFontName}};
    }
    auto& scripts = ScriptFonts();
    if (scripts.empty()) {
        // Languages left out here are meant to miss: GetScriptFontName then answers with the
        // element's own family.
        scripts = {{kChinese, kCJKFontName}, {kHindi, kDevanagariFontName}, {kRussian, kCJKFontName}};
    }
}

std::map<int, std::string>& KVLanguageUtils::DefaultFonts() {
    static std::map<int, std::string> table;
    return table;
}

std::map<int, std::string>& KVLanguageUtils::ScriptFonts() {
    static std::map<int, std::string> table;
    return table;
}

int KVLanguageUtils::GetKeyboardLanguage() {
    return kEnglish;
}

std::string KVLanguageUtils::GetDefaultFontName(int language) {
    const auto& table = DefaultFonts();
    const auto it = table.find(language);
    return it != table.end() ? it->second : kTextFontName;
}

std::string KVLanguageUtils::GetScriptFontName(int language, const KVFontSpecHolder* element) {
    const auto& table = ScriptFonts();
    const auto it = table.find(language);
    if (it != table.end()) return it->second;
    return element ? element->GetFontSpec().GetName() : kScreenplayFontName;
}

std::string KVLanguageUtils::LatinFontName(bool screenplay, const KVFontSpecHolder* element) {
    if (!screenplay) return kTextFontName;
    return element ? element->GetFontSpec().GetName() : kScreenplayFontName;
}

// Without a text nothing is applied, yet the caller's format already carries the new name and
// AdjustFontForInput still answers true.
void KVLanguageUtils::Apply(const KVFontDesc& format, KVFontInputTarget* text) {
    if (!text) return;
    text->SuspendDrawing();
    try {
        text->SetFontDesc(format, kSelectionRangeSpec, 0);
    } catch (...) {
        // The suspension counter must come back down on failure too, or the text would stay
        // undrawn after the exception.
        text->ResumeDrawing(1);
        throw;
    }
    text->ResumeDrawing(1);
}

bool KVLanguageUtils::AdjustFontForInput(bool screenplay, KVFontDesc& format, bool fontHasCharacter,
                                         KVFontInputTarget* text, const std::string& fontName,
                                         const KVFontSpecHolder* element) {
    // A font lacking the character is replaced whatever its name; fontName is not looked at on
    // this path.
    if (!fontHasCharacter) {
        const int language = GetKeyboardLanguage();
        format.SetName(screenplay ? GetScriptFontName(language, element) : GetDefaultFontName(language));
        Apply(format, text);
        return true;
    }
    const int language = GetKeyboardLanguage();
    switch (language) {
        case kEnglish:
        case kCzech:
        case kPolish:
        case kPortuguese:
        case kTurkish:
            // Only the two script fonts are switched away from; any other font already serves
            // Latin text and is the user's to keep. With English, a screenplay and kCJKFontName,
            // the format gets the element's family, or kScreenplayFontName without an element.
            if (fontName != kCJKFontName && fontName != kDevanagariFontName) return false;
            format.SetName(LatinFontName(screenplay, element));
            break;
        case kChinese:
        case kRussian:
        case kHindi:
            // Here only the plain text font gives way, so a different font that has the character
            // stays.
            if (fontName != kTextFontName) return false;
            format.SetName(GetKeyboardLanguage() == kHindi ? kDevanagariFontName : kCJKFontName);
            break;
        default:  // languages above Hindi's number and every other one
            return false;
    }
    Apply(format, text);
    return true;
}

bool KVLanguageUtils::AdjustScriptFontForInput(KVFontDesc& format, bool fontHasCharacter,
                                               KVFontInputTarget* text, const std::string& fontName,
                                               const KVFontSpecHolder* element) {
    return AdjustFontForInput(true, format, fontHasCharacter, text, fontName, element);
}

bool KVLanguageUtils::AdjustTextFontForInput(KVFontDesc& format, bool fontHasCharacter,
                                             KVFontInputTarget* text, const std::string& fontName) {
    // The null element is harmless because the element is read only on the screenplay path.
    return AdjustFontForInput(false, format, fontHasCharacter, text, fontName, nullptr);
}
