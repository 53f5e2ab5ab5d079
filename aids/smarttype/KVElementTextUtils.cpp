/*
 * Trims, compares, upper-cases and replaces UTF-8 text byte by byte where ASCII allows it, and
 * hands the rest to KVString. The functions keep no state and return new strings, so views passed
 * in need to live only for the call.
 */
#include "aids/smarttype/KVElementTextUtils.h"

#include <cctype>

#include "Common/Strings/KVString.h"
#include "aids/find/KVFolioFindReplace.h"

namespace KVElementTextUtils {

bool IsAlphanumeric(char c) {
    // std::isalnum is undefined for negative values, which a plain char may hold, hence the
    // unsigned byte.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0;
}

std::string TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kTrimSet);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kTrimSet);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

std::string ToUpper(std::string_view text) {
    // Plain ASCII upper-cases alike in every locale's root mapping: no round trip through ICU.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string upper(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        return upper;
    }
    // The case mapping may change the byte length here, while the ASCII path keeps it; offsets
    // taken before the call may not fit the result.
    KVString upper{std::string(text)};
    upper.ToUpper();
    return upper.ToStdString();
}

std::string StraightenQuotes(std::string_view text) {
    // Curly quotes start with the byte E2 in UTF-8, so text without it needs no conversion.
    if (text.find('\xE2') == std::string_view::npos) return std::string(text);
    KVString straight{std::string(text)};
    straight.StraightenQuotes();
    return straight.ToStdString();
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    return KVString::FoldedCase(text).find(KVString::FoldedCase(needle)) != std::string::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Lengths are compared in bytes, so two spellings of different byte length are unequal
    // whatever their case mapping.
    if (a.size() != b.size()) return false;
    bool ascii = true;
    for (std::size_t i = 0; i < a.size() && ascii; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // The first non-ASCII byte ends the loop and leaves the whole comparison to KVString; an
        // ASCII difference before it has already returned false.
        if ((x | y) >= 0x80) {
            ascii = false;
        } else if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) {
            return false;
        }
    }
    return ascii || KVString(std::string(a)).EqualsNoCase(KVString(std::string(b)));
}

std::string ReplaceWholeWordsNoCase(std::string_view text, std::string_view word,
                                    std::string_view replacement) {
    // An empty word could match between two blanks without moving i on, and the loop would not
    // end.
    if (word.empty() || word.size() > text.size()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Both neighbours are read from the source text, not from the result, so inserted text is
        // never matched again. As bytes of multi-byte characters count as letters, a match cannot
        // start or end inside one.
        const bool startsWord = i == 0 || !IsAlphanumeric(text[i - 1]);
        const std::size_t end = i + word.size();
        if (startsWord && end <= text.size() && (end == text.size() || !IsAlphanumeric(text[end])) &&
            EqualsNoCase(text.substr(i, word.size()), word)) {
            result +=
                KVFolioFindReplace::MatchReplacementCase(KVString(std::string(text.substr(i, word.size()))),
                                                         KVString(std::string(replacement)))
                    .StdString();
            i = end;
            continue;
        }
        result += text[i++];
    }
    return result;
}

}  // namespace KVElementTextUtils
