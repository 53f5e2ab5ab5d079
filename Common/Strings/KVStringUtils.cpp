#include "Common/Strings/KVStringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <utility>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

constexpr double kMillisecondsPerMinute = 60.0 * 1000.0;

// The trim set of the character-name helpers: tab, carriage return and blank (not line feed).
const KVString& GetTrimSet() {
    static const KVString set("\t\r ");
    return set;
}

std::string TrimBothEnds(std::string text) {
    KVString trimmed(std::move(text));
    trimmed.TrimLeft(GetTrimSet());
    trimmed.TrimRight(GetTrimSet());
    return trimmed.ToStdString();
}

// A locale name that names no real locale: the C library's own locale groups no digits.
bool IsPlainCLocale(const std::string& name) {
    const std::string base = name.substr(0, name.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

// The style bits a font caption names, in caption order, with their "Core" texts.
struct StyleCaption {
    std::int32_t bit;
    const KVStringID* name;
};

const std::array<StyleCaption, 12>& GetStyleCaptions() {
    static const std::array<StyleCaption, 12> captions = {{
        {KVFontSpec::kBold, &KVStrings::Core::kStyleBold},
        {KVFontSpec::kItalic, &KVStrings::Core::kStyleItalic},
        {KVFontSpec::kUnderline, &KVStrings::Core::kStyleUnderline},
        {KVFontSpec::kUpperCase, &KVStrings::Core::kStyleAllCaps},
        {0x800, &KVStrings::Core::kStyleStrikeOut},
        {0x80, &KVStrings::Core::kStyleDoubleUnderline},
        {0x100, &KVStrings::Core::kStyleWordUnderline},
        {0x200, &KVStrings::Core::kStyleDottedUnderline},
        {0x1000, &KVStrings::Core::kStyleSuperscript},
        {0x2000, &KVStrings::Core::kStyleSubscript},
        {KVFontSpec::kLowerCase, &KVStrings::Core::kStyleLowerCase},
        {0x20000, &KVStrings::Core::kStyleSmallCaps},
    }};
    return captions;
}

// The number of one part of a dotted number, read like atoi (leading blanks, a sign, digits;
// anything else counts as 0) but without overflow: huge parts saturate.
long long ReadDottedPart(const std::string& part) {
    return std::strtoll(part.c_str(), nullptr, 10);
}

}  // namespace

std::string KVStringUtils::StripParentheses(const std::string& text) {
    KVString stripped(text);
    stripped.TrimLeft(GetTrimSet());
    const int open = stripped.Find("(");
    if (open >= 0) stripped = stripped.Mid(0, open);
    stripped.TrimRight(GetTrimSet());
    return stripped.ToStdString();
}

std::string KVStringUtils::GetParenthetical(const std::string& text) {
    const std::size_t open = text.rfind('(');
    if (open == std::string::npos) return std::string();
    return TrimBothEnds(text.substr(open));
}

std::string KVStringUtils::GetTextAfterLastDot(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) return std::string();
    return text.substr(dot + 1);
}

std::string KVStringUtils::FormatWithThousandsSeparator(int value) {
    return FormatWithThousandsSeparator(value, GetThousandsSeparator());
}

std::string KVStringUtils::FormatWithThousandsSeparator(int value, const std::string& separator) {
    const std::string decimal = KVString::FromInt(value).ToStdString();
    // Groups count digits only, so a minus sign never stands alone before a separator.
    const std::size_t firstDigit = decimal.starts_with('-') ? 1 : 0;
    std::string grouped = decimal.substr(0, firstDigit);
    const std::size_t digitCount = decimal.size() - firstDigit;
    for (std::size_t i = 0; i < digitCount; ++i) {
        if (i > 0 && (digitCount - i) % 3 == 0) grouped += separator;
        grouped += decimal[firstDigit + i];
    }
    return grouped;
}

std::string KVStringUtils::GetUserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            if (!IsPlainCLocale(value)) return value;
            break;  // the first one set decides, as for the C library; "C" falls to the app's
        }
    }
    const std::string applicationLocale = KVStrings::Additional::kCLocaleName.GetString();
    return IsPlainCLocale(applicationLocale) ? std::string() : applicationLocale;
}

std::string KVStringUtils::GetThousandsSeparator() {
    return GetThousandsSeparatorForLocale(GetUserLocaleName());
}

std::string KVStringUtils::GetThousandsSeparatorForLocale(const std::string& localeName) {
    if (IsPlainCLocale(localeName)) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(localeName.c_str()), status);
    if (U_FAILURE(status)) return std::string();
    std::string separator;
    ToUTF8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol), separator);
    return separator;
}

std::string KVStringUtils::GetShortDate() {
    // A page's date field asks on every page of a print, and formatting costs more than the rest
    // of the field. The date's text stays the same within a minute of UTC (every time zone is a
    // whole number of minutes from it), so each thread keeps the last one for its minute.
    struct LastDate {
        std::int64_t minute = 0;
        std::string localeName;
        std::string text;
        bool known = false;
    };
    thread_local LastDate last;
    const double now = icu::Calendar::getNow();
    const auto minute = static_cast<std::int64_t>(std::floor(now / kMillisecondsPerMinute));
    std::string localeName = GetUserLocaleName();
    if (!last.known || last.minute != minute || last.localeName != localeName) {
        last.text = FormatShortDate(now, localeName);
        last.minute = minute;
        last.localeName = std::move(localeName);
        last.known = true;
    }
    return last.text;
}

std::string KVStringUtils::FormatShortDate(double millisecondsSince1970, const std::string& localeName) {
    // Making a formatter costs far more than formatting (a page's date field asks once per page),
    // so each thread keeps the one of the locale it used last.
    struct CachedFormatter {
        std::string localeName;
        std::unique_ptr<icu::DateFormat> formatter;
    };
    thread_local CachedFormatter cached;
    if (!cached.formatter || cached.localeName != localeName) {
        const icu::Locale locale(IsPlainCLocale(localeName) ? "en_US_POSIX" : localeName.c_str());
        cached.formatter.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
        cached.localeName = localeName;
    }
    icu::DateFormat* formatter = cached.formatter.get();
    if (!formatter) return std::string();
    icu::UnicodeString text;
    formatter->format(millisecondsSince1970, text);
    std::string date;
    ToUTF8(text, date);
    return date;
}

std::string KVStringUtils::GetFontDescription(const KVFontSpec& font) {
    std::string caption = font.GetName() + " " + KVString::FromInt(font.GetSize()).ToStdString();
    const std::int32_t style = font.GetStyle();
    for (const StyleCaption& entry : GetStyleCaptions()) {
        if (style & entry.bit) caption += ", " + entry.name->GetString();
    }
    return caption;
}

bool KVStringUtils::DottedNumberLess(const std::string& a, const std::string& b) {
    std::istringstream aParts(a);
    std::istringstream bParts(b);
    std::string aPart;
    std::string bPart;
    while (std::getline(aParts, aPart, '.') && std::getline(bParts, bPart, '.')) {
        const long long aNumber = ReadDottedPart(aPart);
        const long long bNumber = ReadDottedPart(bPart);
        if (aNumber != bNumber) return aNumber < bNumber;
    }
    return false;
}

std::string KVStringUtils::FindGreatestDottedNumberBelow(std::vector<std::string>& list,
                                                         const std::string& key) {
    // A merge sort stays inside the list even for texts with different part counts, where the
    // ordering is not a strict weak one.
    std::stable_sort(list.begin(), list.end(), DottedNumberLess);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (DottedNumberLess(*it, key)) return *it;
    }
    return std::string();
}

bool KVStringUtils::CheckNumberOfBackups(int value, int minimum, int maximum) {
    if (minimum <= value && value <= maximum) return true;
    const std::string message = "Enter a number of backups between " +
                                KVString::FromInt(minimum).ToStdString() + " and " +
                                KVString::FromInt(maximum).ToStdString() + ".";
    KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindInformation,
                         KVDialogType::GetConstant(0));
    return false;
}
