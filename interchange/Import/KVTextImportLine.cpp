#include "interchange/Import/KVTextImportLine.h"

#include <unicode/uchar.h>

#include "Common/Strings/KVString.h"

namespace {

bool IsBlankUnit(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Trims the blank units at both ends; the number of units taken from the start.
std::size_t TrimInPlace(std::u16string& units) {
    std::size_t first = 0;
    while (first < units.size() && IsBlankUnit(units[first])) ++first;
    std::size_t last = units.size();
    while (last > first && IsBlankUnit(units[last - 1])) --last;
    units.erase(last);
    units.erase(0, first);
    return first;
}

bool IsASCII(const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::u16string TrimmedWhiteSpace(const std::u16string& units) {
    std::size_t first = 0;
    while (first < units.size() && u_isUWhiteSpace(units[first])) ++first;
    std::size_t last = units.size();
    while (last > first && u_isUWhiteSpace(units[last - 1])) --last;
    return units.substr(first, last - first);
}

bool HasLowerCase(const std::u16string& units) {
    for (const char16_t c : units)
        if (u_islower(c)) return true;
    return false;
}

bool HasLetterOrDigit(const std::u16string& units) {
    for (const char16_t c : units)
        if (u_isalnum(c)) return true;
    return false;
}

std::string ToUTF8(const std::u16string& units) {
    return KVString::FromUTF16(units).StdString();
}

}  // namespace

const KVTextImportLine::Separators& KVTextImportLine::GetSeparators() {
    static const Separators separators = [] {
        Separators set{};
        // The soft line break of the text engine is U+2028.
        for (const char16_t c : std::u16string(u" \t\r\u0085\"#&()*+,./:;=@[]^`{|}~")) set[c & 0xFF] = true;
        return set;
    }();
    return separators;
}

bool KVTextImportLine::IsSeparator(char16_t c) {
    if (c == u'\u2028') return true;
    return c <= 0xFF && GetSeparators()[c];
}

bool KVTextImportLine::IsOrdinalToken(const std::u16string& token) const {
    if (numberRepeated || ToUTF8(token).size() < 3) return false;
    const std::size_t n = token.size();
    if (n < 3) return false;
    const char16_t a = static_cast<char16_t>(u_toupper(token[n - 2]));
    const char16_t b = static_cast<char16_t>(u_toupper(token[n - 1]));
    const bool suffix = (a == u'S' && b == u'T') || (a == u'N' && b == u'D') || (a == u'T' && b == u'H') ||
                        (a == u'R' && b == u'D');
    return suffix && u_isdigit(token[n - 3]);
}

void KVTextImportLine::Analyse(const std::string& line, int blankLines) {
    // Every field as a fresh record has it; the strings keep their room for the next line.
    text.clear();
    units.clear();
    sceneNumber.clear();
    indent = 0;
    wordCount = 0;
    upperCase = true;
    hasOpenParen = startsWithParen = hasCloseParen = endsWithParen = false;
    endsSentence = letterToUpper = endsUpper = false;
    startsWithDigit = numberRepeated = false;
    blankLinesBefore = blankLines;
    elementType = 0;
    if (line.empty()) {
        elementType = KVElementTypes::kSceneHeading;
        return;
    }
    // ASCII, most of a script, widens byte for byte and is its own UTF-8 again.
    const bool ascii = IsASCII(line);
    if (ascii)
        units.assign(line.begin(), line.end());
    else
        units = KVString(line).ToUTF16();
    for (const char16_t c : units) {
        if (c == u' ' || c == u'\t') {
            ++indent;
        } else if (u_isprint(c)) {
            break;
        }
    }
    const std::size_t first = TrimInPlace(units);
    bool numberTaken = false;
    // A leading scene number.
    if (!units.empty() && u_isdigit(units[0])) {
        startsWithDigit = true;
        const std::size_t space = units.find(u' ');
        const std::size_t e = space == std::u16string::npos ? units.size() - 1 : space;
        if (e + 1 < units.size() && e <= 6) {
            const std::u16string token = units.substr(0, e);
            numberRepeated = units.size() >= 2 * e && units.compare(units.size() - e, e, token) == 0;
            std::u16string rest = units.substr(e);
            if (numberRepeated) rest.resize(rest.size() >= e ? rest.size() - e : 0);
            rest = TrimmedWhiteSpace(rest);
            upperCase = !HasLowerCase(rest);
            if (upperCase && HasLetterOrDigit(rest) && !IsOrdinalToken(token)) {
                units = rest;
                sceneNumber = ToUTF8(token);
                numberTaken = true;
            }
        }
    }
    if (ascii && !numberTaken)
        text.assign(line, first, units.size());
    else
        text = ToUTF8(units);
    if (units.empty()) return;
    startsWithParen = units.front() == u'(';
    hasCloseParen = units.find(u')') != std::u16string::npos;
    hasOpenParen = units.find(u'(') != std::u16string::npos;
    const char16_t last = units.back();
    if (hasCloseParen && last == u')')
        endsWithParen = true;
    else
        endsSentence = last == u'.' || last == u'!' || last == u'?';
    endsUpper = u_isupper(last);
    letterToUpper = u_isalpha(units.front()) && endsUpper;
    upperCase = true;
    for (const char16_t c : units) {
        if (c == u'(' && endsWithParen && !startsWithParen) break;
        if (u_islower(c)) {
            upperCase = false;
            break;
        }
    }
    bool inWord = false;
    const Separators& separators = GetSeparators();
    for (const char16_t c : units) {
        const bool separator = c <= 0xFF ? separators[c] : c == u'\u2028';
        if (!separator && !inWord) ++wordCount;
        inWord = !separator;
    }
}
