#pragma once
// KVLanguageUtils: the application's own font names and the choice of font for typed input.

#include <array>
#include <map>
#include <string>

#include "Common/Fonts/KVAppFonts.h"

class KVFontDesc;
class KVFontInputTarget;
class KVFontSpecHolder;

// The application's own families and the files that serve them, registered at start-up in the
// order: screenplay regular, bold, italic, bold italic, then the CJK files, then the Devanagari
// files. The screenplay family is also the application's default font.
inline const std::string kScreenplayFontName = KVAppFonts::kScreenplayFamily;
inline const std::string kTextFontName = "Arial";
inline const std::string kDevanagariFontName = "Sans Devanagari Korvel";
inline const std::string kCJKFontName = "Sans Mono CJK Korvel";
inline const std::array<std::string, 4> kScreenplayFontFiles = {
    kScreenplayFontName + " Regular.ttf", kScreenplayFontName + " Bold.ttf",
    kScreenplayFontName + " Italic.ttf", kScreenplayFontName + " Bold Italic.ttf"};
inline const std::array<std::string, 2> kCJKFontFiles = {"Sans Mono CJK Korvel.otf",
                                                         "Sans Mono CJK Korvel Bold.otf"};
inline const std::array<std::string, 2> kDevanagariFontFiles = {"Sans Devanagari Korvel.otf",
                                                                "Sans Devanagari Korvel Bold.otf"};

// Decides which font typed text gets from the language of the keyboard: typing with a Chinese,
// Russian or Hindi keyboard into text set in the Latin text font, or with a Latin-script
// keyboard into text set in one of the application's CJK or Devanagari fonts, switches the font
// of the selection before the characters are inserted. Languages are Windows primary language
// identifiers (the low byte of a Windows locale code).
class KVLanguageUtils {
public:
    static constexpr int kChinese = 4;
    static constexpr int kCzech = 5;
    static constexpr int kEnglish = 9;
    static constexpr int kPolish = 21;
    static constexpr int kPortuguese = 22;
    static constexpr int kRussian = 25;
    static constexpr int kTurkish = 31;
    static constexpr int kHindi = 57;
    // The number of a language that matters to none of the rules (Windows' neutral language).
    static constexpr int kOtherLanguage = 0;

    // The first instance fills the shared language tables.
    KVLanguageUtils();
    virtual ~KVLanguageUtils() = default;

    // The language of the keyboard input; this base answers English.
    virtual int GetKeyboardLanguage();
    // The language's entry in the default-font table; kTextFontName when it has none.
    virtual std::string GetDefaultFontName(int language);
    // The language's entry in the script-font table; when it has none, the family of the
    // element's format, or kScreenplayFontName when `element` is null.
    virtual std::string GetScriptFontName(int language, const KVFontSpecHolder* element);
    // Switches the family of `format` for input typed into `text`, whose selection is set in
    // `fontName` (`fontHasCharacter`: that font has the first typed character), and applies it to
    // the selection. `screenplay` chooses the element rules; `element` may be null. `text` may be
    // null: the format is still switched, but nothing is applied. True when the format was
    // switched; false, with nothing changed, when no rule applies.
    virtual bool AdjustFontForInput(bool screenplay, KVFontDesc& format, bool fontHasCharacter,
                                    KVFontInputTarget* text, const std::string& fontName,
                                    const KVFontSpecHolder* element);
    // AdjustFontForInput for script and rich texts (the element rules).
    virtual bool AdjustScriptFontForInput(KVFontDesc& format, bool fontHasCharacter, KVFontInputTarget* text,
                                          const std::string& fontName, const KVFontSpecHolder* element);
    // AdjustFontForInput for other texts (scene summaries), without an element.
    virtual bool AdjustTextFontForInput(KVFontDesc& format, bool fontHasCharacter, KVFontInputTarget* text,
                                        const std::string& fontName);

private:
    // The Latin font typed text returns to: the element's family for a screenplay text, else
    // kTextFontName.
    static std::string LatinFontName(bool screenplay, const KVFontSpecHolder* element);
    static void Apply(const KVFontDesc& format, KVFontInputTarget* text);

    static std::map<int, std::string>& DefaultFonts();
    static std::map<int, std::string>& ScriptFonts();
};
