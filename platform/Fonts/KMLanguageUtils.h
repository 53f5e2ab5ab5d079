#pragma once
// KMLanguageUtils: the Linux language utilities (keyboard language, font coverage).

#include <QLocale>

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Fonts/KVLanguageUtils.h"

// The language utilities the application uses: the keyboard language comes from Qt's input
// method locale and font coverage from fontconfig. Reached through
// KVAbstractSingleton<KMLanguageUtils>::GetInstance (made on first use, replaceable and
// resettable). Main thread only.
class KMLanguageUtils : public KVAbstractSingleton<KMLanguageUtils>, public KVLanguageUtils {
public:
    KMLanguageUtils() = default;
    ~KMLanguageUtils() override = default;

    static std::unique_ptr<KMLanguageUtils> Create();

    // The language of the input method's locale (the system locale without a GUI application),
    // as a Windows primary language identifier.
    int GetKeyboardLanguage() override;
    // True when the font the family is drawn in (after font mapping; the application's own
    // families from their registered files) has a glyph for the UTF-16 unit.
    virtual bool FontHasCharacter(const std::string& fontName, char16_t unit);

    // The Windows primary language identifier of a Qt language: the eight languages the rules
    // know (the "C" locale counts as English); KVLanguageUtils::kOtherLanguage for every other.
    static int ToWindowsLanguage(QLocale::Language language);
};
