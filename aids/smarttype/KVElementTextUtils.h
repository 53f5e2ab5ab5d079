#pragma once
// KVElementTextUtils: the small text tests the element parsers share.

#include <string>
#include <string_view>

namespace KVElementTextUtils {

// Tab, carriage return and space: what the parsers trim.
inline constexpr std::string_view kTrimSet = "\t\r ";

// A letter or a digit; a byte of a multi-byte character counts as a letter.
bool IsAlphanumeric(char c);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
// ASCII letters upper-cased fast, others through the string type's case mapping.
std::string ToUpper(std::string_view text);
// Curly single and double quotes made straight.
std::string StraightenQuotes(std::string_view text);
// Whether the needle occurs in the text, letters compared ignoring case.
bool ContainsNoCase(std::string_view text, std::string_view needle);
// Whether the two are equal ignoring case (the string type's EqualsNoCase).
bool EqualsNoCase(std::string_view a, std::string_view b);

// Every occurrence of the word, found ignoring case, that is a whole word (no letter or digit
// touches it on either side; an apostrophe or a stop ends a word) replaced by the replacement in
// the case of what it replaces: in capitals for a word in capitals, capitalised for a capitalised
// one, else as given. JONAS in JONAS'S HOUSE is a whole word; in JONASSON it is not.
std::string ReplaceWholeWordsNoCase(std::string_view text, std::string_view word,
                                    std::string_view replacement);

}  // namespace KVElementTextUtils
