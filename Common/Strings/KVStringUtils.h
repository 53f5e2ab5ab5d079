#pragma once
// KVStringUtils: free text helpers for character names, numbers, dates, dotted version numbers,
// the backup-count check and character-set detection. They work on UTF-8 std::strings.

#include <string>
#include <string_view>
#include <vector>

// KVStringUtils::ToUTF8 is declared with KVString (Common/Strings/KVString.h).
#include "Common/Strings/KVString.h"

class KVFontSpec;

namespace KVStringUtils {

// ---- character names and extensions ------------------------------------------------------------

// The text without its parenthetical extension ("JOHN (V.O.)" gives "JOHN"): leading tabs,
// carriage returns and blanks removed, cut before the first "(", then trailing ones removed.
// Line feeds are kept.
std::string StripParentheses(const std::string& text);

// The last parenthetical alone, from the last "(" to the end, trimmed of tabs, carriage returns
// and blanks at both ends; empty when there is no "(".
std::string GetParenthetical(const std::string& text);

// Everything after the last "."; empty when there is no "." or it is the last character.
std::string GetTextAfterLastDot(const std::string& text);

// ---- numbers and dates as text ---------------------------------------------------------------

// The decimal text of value with the user's thousands separator before every group of three
// digits from the end, never in front of the first character. The separator is the grouping
// symbol of the user's locale (see GetThousandsSeparator); the digits never depend on the C
// library's numeric locale.
std::string FormatWithThousandsSeparator(int value);

// Same, with an explicit separator (UTF-8, may be empty or several bytes).
std::string FormatWithThousandsSeparator(int value, const std::string& separator);

// The name of the user's locale for display: the first non-empty of the environment variables
// LC_ALL, LC_NUMERIC and LANG when it names a real locale (not "C" or "POSIX"), else the
// application's locale name (list "Additional Strings", index 422), else the empty text.
std::string GetUserLocaleName();

// The grouping separator of the user's locale (GetUserLocaleName), taken from ICU's locale data
// and never from the C library's numeric locale, which stays "C" so that numbers in files and
// preferences parse alike everywhere.
std::string GetThousandsSeparator();

// The grouping separator that ICU's data gives for a locale name such as "de_DE.UTF-8"; empty for
// the empty name, "C" and "POSIX" (the C library's own locale groups nothing).
std::string GetThousandsSeparatorForLocale(const std::string& localeName);

// Today's date in the short date style of the user's locale (for example "12/19/26"); empty when
// the formatter gives no text.
std::string GetShortDate();

// The short-style date of a moment (milliseconds since 1970 UTC, shown in the local time zone) in
// the named locale; a name without a real locale uses ICU's "en_US_POSIX".
std::string FormatShortDate(double millisecondsSince1970, const std::string& localeName);

// A caption of a character format: family name, a blank, the point size, then ", " and the
// localized name of each style bit that is set, in the fixed order bold, italic, underline, upper
// case, ...
std::string GetFontDescription(const KVFontSpec& font);

// ---- dotted numbers ------------------------------------------------------------------------------

// Orders texts such as version numbers part by part ("1.2" before "1.10"). Parts are read with
// atoi (empty or non-numeric parts count as 0); when one text runs out of parts first, neither is
// less (1.2 and 1.2.1 are equivalent).
bool DottedNumberLess(const std::string& a, const std::string& b);

// Sorts the list ascending with DottedNumberLess (the caller's list is reordered), then answers
// the greatest element less than key; empty when there is none. The sort is stable, so a list
// that mixes part counts is ordered safely.
std::string FindGreatestDottedNumberBelow(std::vector<std::string>& list, const std::string& key);

// ---- validation --------------------------------------------------------------------------------------

// True when minimum <= value <= maximum. Otherwise tells the user "Enter a number of backups
// between <minimum> and <maximum>." in an alert and answers false.
bool CheckNumberOfBackups(int value, int minimum, int maximum);

// ---- character sets ---------------------------------------------------------------------------

// The character sets the bytes may be in as ICU's detector finds them, best match first; empty
// when detection fails.
std::vector<std::string> DetectCharsets(std::string_view bytes);

}  // namespace KVStringUtils
