#include "interchange/Import/KVTextImportLine.h"

#include <unicode/uchar.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/Strings/KVByteScan.h"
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

// Widens ASCII bytes into UTF-16 units; sixteen at a time where the processor has the vector
// instructions.
void WidenASCII(const char* bytes, std::size_t count, char16_t* units) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= count; at += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at + 8), _mm_unpackhi_epi8(sixteen, zero));
    }
    if (at + 8 <= count) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(eight, zero));
        at += 8;
    }
#endif
    for (; at < count; ++at) units[at] = static_cast<unsigned char>(bytes[at]);
}

// The words of ASCII text: a word starts at each byte outside the separators that follows a
// separator or the start. Sixteen bytes at a time where the processor has the vector
// instructions: their separators as a bit mask, the word starts where a clear bit follows a set
// one.
int CountASCIIWords(const char* in, std::size_t count, const KVTextImportLine::Separators& separators) {
    bool afterSeparator = true;
    int words = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    const auto is = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    // lo <= byte <= hi, bytes and bounds below 0x80 (compared as signed).
    const auto within = [](__m128i v, char lo, char hi) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(lo - 1))),
                             _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(hi + 1))));
    };
    for (; k + 16 <= count; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        // " to / but ! $ % ' -, then : ; = @ [ ] ^ ` { | } ~, tab and carriage return.
        __m128i separator =
            _mm_andnot_si128(_mm_or_si128(_mm_or_si128(is(v, '!'), is(v, '$')),
                                          _mm_or_si128(_mm_or_si128(is(v, '%'), is(v, '\'')), is(v, '-'))),
                             within(v, ' ', '/'));
        separator = _mm_or_si128(separator, _mm_or_si128(within(v, ':', ';'), is(v, '=')));
        separator = _mm_or_si128(separator, _mm_or_si128(is(v, '@'), is(v, '[')));
        separator = _mm_or_si128(separator, _mm_or_si128(within(v, ']', '^'), is(v, '`')));
        separator = _mm_or_si128(separator, _mm_or_si128(within(v, '{', '~'), is(v, '\t')));
        separator = _mm_or_si128(separator, is(v, '\r'));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(separator));
        const unsigned before = (mask << 1) | (afterSeparator ? 1u : 0u);
        words += __builtin_popcount(~mask & before & 0xFFFFu);
        afterSeparator = (mask & 0x8000u) != 0;
    }
#endif
    for (; k < count; ++k) {
        const bool separator = separators[static_cast<unsigned char>(in[k])];
        words += afterSeparator && !separator;
        afterSeparator = separator;
    }
    return words;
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

void KVTextImportLine::Clear(int blankLines) {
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
}

void KVTextImportLine::Analyse(std::string_view line, int blankLines) {
    Clear(blankLines);
    if (line.empty()) {
        elementType = KVElementTypes::kSceneHeading;
        return;
    }
    if (!AnalyseASCII(line)) AnalyseText(line);
}

void KVTextImportLine::AnalyseAnyText(std::string_view line, int blankLines) {
    Clear(blankLines);
    if (line.empty()) {
        elementType = KVElementTypes::kSceneHeading;
        return;
    }
    AnalyseText(line);
}

bool KVTextImportLine::AnalyseKeepingFacts(std::string_view line, int blankLines, Facts& facts) {
    Clear(blankLines);
    if (line.empty()) {
        elementType = KVElementTypes::kSceneHeading;
        return false;
    }
    if (AnalyseASCII(line, &facts)) return true;
    AnalyseText(line);
    return false;
}

void KVTextImportLine::Restore(std::string_view line, int blankLines, const Facts& facts) {
    Clear(blankLines);
    const std::string_view kept =
        line.substr(static_cast<std::size_t>(facts.first), static_cast<std::size_t>(facts.count));
    text.assign(kept);
    units.resize(kept.size());
    WidenASCII(kept.data(), kept.size(), units.data());
    static_cast<KVTextImportLineShape&>(*this) = facts.shape;
}

bool KVTextImportLine::AnalyseASCII(std::string_view line, Facts* facts) {
    // Most lines of a script: ASCII without a leading number. Their facts are gathered in one walk
    // over the trimmed text; every other line takes the general road.
    if (!KVByteScan::IsASCII(line)) return false;
    const auto byteAt = [&line](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    // The spaces that start the line, eight at a time: the indentation of a printout counts
    // them and the trim skips them.
    const std::size_t spaces = KVByteScan::SkipByte(line, 0, ' ');
    int leading = static_cast<int>(spaces);
    for (std::size_t i = spaces; i < line.size(); ++i) {
        const unsigned char c = byteAt(i);
        if (c == ' ' || c == '\t') {
            ++leading;
        } else if (c >= 0x20 && c < 0x7F) {
            break;
        }
    }
    std::size_t first = spaces;
    while (first < line.size() && IsBlankUnit(static_cast<char16_t>(byteAt(first)))) ++first;
    std::size_t last = line.size();
    while (last > first && IsBlankUnit(static_cast<char16_t>(byteAt(last - 1)))) --last;
    if (first < last && byteAt(first) >= '0' && byteAt(first) <= '9') return false;
    indent = leading;
    const std::size_t count = last - first;
    text.assign(line.substr(first, count));
    units.resize(count);
    if (count == 0) {
        if (facts) *facts = {static_cast<int>(first), 0, *this};
        return true;
    }
    // Each finding in a walk of its own, simple enough to run at the processor's pace; the
    // findings are kept in locals, since stores into the record's fields could alias the strings'
    // bytes and make every step reload them.
    const char* const in = line.data() + first;
    WidenASCII(in, count, units.data());
    constexpr std::size_t kNone = std::u16string::npos;
    const void* open = std::memchr(in, '(', count);
    const std::size_t firstOpen =
        open ? static_cast<std::size_t>(static_cast<const char*>(open) - in) : kNone;
    hasCloseParen = std::memchr(in, ')', count) != nullptr;
    std::size_t firstLower = kNone;
    for (std::size_t k = 0; k < count; ++k) {
        if (in[k] >= 'a' && in[k] <= 'z') {
            firstLower = k;
            break;
        }
    }
    // A word starts at each character outside the separators that follows a separator (or the
    // start).
    wordCount = CountASCIIWords(in, count, GetSeparators());
    const auto isUpper = [](unsigned char c) { return c >= 'A' && c <= 'Z'; };
    const unsigned char front = static_cast<unsigned char>(text.front());
    const unsigned char back = static_cast<unsigned char>(text.back());
    hasOpenParen = firstOpen != kNone;
    startsWithParen = front == '(';
    if (hasCloseParen && back == ')')
        endsWithParen = true;
    else
        endsSentence = back == '.' || back == '!' || back == '?';
    endsUpper = isUpper(back);
    letterToUpper = (isUpper(front) || (front >= 'a' && front <= 'z')) && endsUpper;
    // A lower-case letter makes the line mixed case; in a line ending in a parenthetical that does
    // not start it, only the letters before its first "(" count.
    const std::size_t counted = endsWithParen && !startsWithParen ? firstOpen : kNone;
    upperCase = !(firstLower != kNone && firstLower < counted);
    if (facts) *facts = {static_cast<int>(first), static_cast<int>(count), *this};
    return true;
}

void KVTextImportLine::AnalyseText(std::string_view line) {
    // ASCII, most of a script, widens byte for byte and is its own UTF-8 again.
    const bool ascii = KVByteScan::IsASCII(line);
    if (ascii)
        units.assign(line.begin(), line.end());
    else
        units = KVString(std::string(line)).ToUTF16();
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
        text.assign(line.substr(first, units.size()));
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
