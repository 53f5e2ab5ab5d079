// Case mapping, case-insensitive comparison, collated search, accents, quotes, word ranges and
// the case-insensitive replace-all of KVString. Unicode-aware operations work on a temporary
// UTF-16 copy (ill-formed UTF-8 reads as U+FFFD) and write the result back as UTF-8; the byte
// rules classify bytes with the C character classes.

#include "Common/Strings/KVString.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <locale>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/translit.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace {

icu::UnicodeString ToICU(const std::string& text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string FromICU(const icu::UnicodeString& text) {
    std::string out;
    return KVStringUtils::ToUTF8(text, out);
}

icu::Locale MakeLocale(const KVString& language, const KVString& country) {
    return icu::Locale(language.c_str(), country.c_str());
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// A break iterator of the given ICU kind (0 character, 1 word, 2 line, 3 sentence, 4 title) for the
// root locale; null when the kind is unknown or ICU cannot open it.
BreakIteratorPtr OpenBreakIterator(int kind) {
    constexpr int kLastKind = 4;
    if (kind < 0 || kind > kLastKind) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    BreakIteratorPtr iterator(ubrk_open(static_cast<UBreakIteratorType>(kind), "", nullptr, 0, &status));
    if (U_FAILURE(status)) return nullptr;
    return iterator;
}

// The break iterator of the kind for this thread, opened on first use and kept: opening one loads
// ICU's rules, some forty times the work of title-casing a word with it, and the spelling checker
// title-cases every word of a document's names. Null as OpenBreakIterator answers it.
UBreakIterator* ThreadBreakIterator(int kind) {
    constexpr int kKinds = 5;
    if (kind < 0 || kind >= kKinds) return nullptr;
    thread_local std::optional<BreakIteratorPtr> iterators[kKinds];
    std::optional<BreakIteratorPtr>& kept = iterators[kind];
    if (!kept) kept = OpenBreakIterator(kind);
    return kept->get();
}

// Title case of text by ICU's default rules (first cased character of each piece the iterator
// finds in title case, the rest lower case); caseLocale null means ICU's default locale. Leaves the
// text alone when the iterator cannot be opened or the mapping fails.
void TitleCase(std::string& text, int breakKind, const char* caseLocale) {
    // The mapping gives the iterator its text each time.
    UBreakIterator* iterator = ThreadBreakIterator(breakKind);
    if (!iterator) return;
    const std::u16string source = KVString(text).ToUTF16();
    const UChar* units = reinterpret_cast<const UChar*>(source.data());
    const int32_t count = static_cast<int32_t>(source.size());
    std::u16string result(source.size() + 16, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t needed =
            u_strToTitle(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), units,
                         count, iterator, caseLocale, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.assign(static_cast<std::size_t>(needed), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return;
        result.resize(static_cast<std::size_t>(needed));
        text = KVString::FromUTF16(result).StdString();
        return;
    }
}

// Clamps a UTF-16 range to the text; an end of -1 (or beyond the text) means the end.
void ClampUnitRange(int length, int& start, int& end) {
    if (end < 0 || end > length) end = length;
    if (start < 0) start = 0;
    if (start > end) start = end;
}

// --- the byte-range case walker ---------------------------------------------------------------

enum class WalkMode { kUpper, kLower, kTitle };

bool IsByteAlpha(unsigned char c) {
    return std::isalpha(c) != 0;
}
bool IsByteAlnum(unsigned char c) {
    return std::isalnum(c) != 0;
}

// The sentence-start flag of ChangeCharCase plays no part here: none of the three modes uses it.
void WalkCase(std::string& text, int start, int end, WalkMode mode) {
    const int length = static_cast<int>(text.size());
    if (end < 0 || end > length) end = length;
    if (start < 0) start = 0;
    bool wordStart = true;
    for (int i = start; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        const bool alnum = IsByteAlnum(c);
        // Letters and digits continue a word, an apostrophe keeps the state before it, anything
        // else starts a new word.
        const bool decision = (alnum || c == '\'') ? wordStart : true;
        if (IsByteAlpha(c)) {
            const bool upper = mode == WalkMode::kUpper || (mode == WalkMode::kTitle && decision);
            text[static_cast<std::size_t>(i)] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
        }
        wordStart = alnum ? false : decision;
    }
}

// --- quotes -----------------------------------------------------------------------------------

constexpr char16_t kApostrophe = u'\'';
constexpr char16_t kQuotationMark = u'"';
constexpr char16_t kLeftSingleQuote = u'\u2018';
constexpr char16_t kRightSingleQuote = u'\u2019';
constexpr char16_t kLeftDoubleQuote = u'\u201C';
constexpr char16_t kRightDoubleQuote = u'\u201D';

// Per-thread ICU services: costly to open, not shareable between threads.
const icu::Transliterator* AccentRemover() {
    thread_local std::unique_ptr<icu::Transliterator> remover = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString(u"NFD; [:Mn:] Remove; NFC"), UTRANS_FORWARD, status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return remover.get();
}

icu::RuleBasedCollator* SearchCollator() {
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale("en_US"), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return dynamic_cast<icu::RuleBasedCollator*>(collator.get());
}

// ASCII letters upper-case plainly except in the locales with a dotted capital I.
bool AsciiUpperIsPlain() {
    const std::string_view language = icu::Locale::getDefault().getLanguage();
    return language != "tr" && language != "az";
}

// The case-insensitive order of two texts settled by their ASCII bytes alone: full default case
// folding maps A-Z to a-z and every other ASCII byte to itself, and folds each character on its
// own, so two texts agree up to their first differing byte pair. Nothing when a non-ASCII byte
// comes before the order is settled (a non-ASCII character can fold to ASCII letters, as the
// Kelvin sign does to k). A proper prefix orders first, whatever follows it: no character folds
// to nothing.
std::optional<int> CompareASCIINoCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (((x | y) & 0x80U) != 0) return std::nullopt;
        if (x == y) continue;
        const unsigned foldedX = (x >= 'A' && x <= 'Z') ? x + ('a' - 'A') : x;
        const unsigned foldedY = (y >= 'A' && y <= 'Z') ? y + ('a' - 'A') : y;
        if (foldedX != foldedY) return foldedX < foldedY ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// ---- case mapping through ICU ------------------------------------------------------------------

void KVString::ToUpper() {
    // Most texts upper-cased are ASCII names and headings: spare them the round trip through ICU.
    const bool ascii = std::none_of(mString.begin(), mString.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
    // Of the ASCII letters only "i" upper-cases otherwise anywhere: a text without it needs no
    // look at the locale.
    if (ascii && (mString.find('i') == std::string::npos || AsciiUpperIsPlain())) {
        for (char& c : mString) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        }
        return;
    }
    mString = FromICU(ToICU(mString).toUpper());
}

void KVString::ToLower() {
    mString = FromICU(ToICU(mString).toLower());
}

void KVString::ToUpper(const KVString& language, const KVString& country) {
    mString = FromICU(ToICU(mString).toUpper(MakeLocale(language, country)));
}

void KVString::ToLower(const KVString& language, const KVString& country) {
    mString = FromICU(ToICU(mString).toLower(MakeLocale(language, country)));
}

void KVString::ToTitleCase(int breakKind) {
    TitleCase(mString, breakKind, nullptr);
}

void KVString::ToTitleCase(const KVString& language, const KVString& country, int breakKind) {
    const icu::Locale locale = MakeLocale(language, country);
    TitleCase(mString, breakKind, locale.getName());
}

namespace {

// One of ICU's locale-free case mappings (toUpper, toLower), applied in place.
using CaseMapping = icu::UnicodeString& (icu::UnicodeString::*)();

// The UTF-8 text with the UTF-16 units [start, end) (clamped as ClampUnitRange does) mapped.
std::string MapUnitRange(const std::string& utf8, int start, int end, CaseMapping map) {
    icu::UnicodeString text = ToICU(utf8);
    ClampUnitRange(text.length(), start, end);
    icu::UnicodeString piece(text, start, end - start);
    text.replace(start, end - start, (piece.*map)());
    return FromICU(text);
}

// The first unit of one unit's mapping; 0xFFFF when it maps to nothing.
std::uint16_t MapUnit(std::uint16_t unit, CaseMapping map) {
    icu::UnicodeString text(static_cast<UChar>(unit));
    (text.*map)();
    return text.isEmpty() ? 0xFFFF : text.charAt(0);
}

}  // namespace

void KVString::ToUpperUnicodeRange(int start, int end) {
    mString = MapUnitRange(mString, start, end, &icu::UnicodeString::toUpper);
}

void KVString::ToLowerUnicodeRange(int start, int end) {
    mString = MapUnitRange(mString, start, end, &icu::UnicodeString::toLower);
}

std::uint16_t KVString::ToUpperChar(std::uint16_t unit) {
    return MapUnit(unit, &icu::UnicodeString::toUpper);
}

std::uint16_t KVString::ToLowerChar(std::uint16_t unit) {
    return MapUnit(unit, &icu::UnicodeString::toLower);
}

bool KVString::IsUpperCase() const {
    const icu::UnicodeString text = ToICU(mString);
    icu::UnicodeString upper(text);
    return text == upper.toUpper();
}

bool KVString::IsUpperCase(const KVString& language, const KVString& country) const {
    const icu::UnicodeString text = ToICU(mString);
    icu::UnicodeString upper(text);
    return text == upper.toUpper(MakeLocale(language, country));
}

bool KVString::IsUpperCaseChar(std::uint16_t unit) {
    const icu::UnicodeString text(static_cast<UChar>(unit));
    icu::UnicodeString upper(text);
    return text == upper.toUpper();
}

// ---- case mapping of a byte range ----------------------------------------------------------------

void KVString::ToUpper(int start, int end) {
    WalkCase(mString, start, end, WalkMode::kUpper);
}

void KVString::ToLower(int start, int end) {
    WalkCase(mString, start, end, WalkMode::kLower);
}

void KVString::ToTitleCase(int start, int end) {
    WalkCase(mString, start, end, WalkMode::kTitle);
}

char KVString::ChangeCharCase(char c, int mode, bool wordStart, bool sentenceStart) {
    if (static_cast<unsigned char>(c) >= 128) return c;
    const std::locale locale;
    if (!std::isalpha(c, locale)) return c;
    enum { kTitle = 0, kLower = 1, kUpper = 2, kSentence = 3 };
    bool upper;
    switch (mode) {
        case kTitle:
            upper = wordStart;
            break;
        case kLower:
            upper = false;
            break;
        case kUpper:
            upper = true;
            break;
        case kSentence:
            upper = sentenceStart;
            break;
        default:
            upper = !std::isupper(c, locale);
            break;  // toggle
    }
    return upper ? std::toupper(c, locale) : std::tolower(c, locale);
}

// ---- comparison and search -----------------------------------------------------------------------

int KVString::CompareNoCase(const KVString& other) const {
    return CompareNoCase(other.mString);
}

int KVString::CompareNoCase(const std::string& other) const {
    if (const std::optional<int> order = CompareASCIINoCase(mString, other)) return *order;
    const int8_t order = ToICU(mString).caseCompare(ToICU(other), U_FOLD_CASE_DEFAULT);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string KVString::FoldedCase(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0x80U) == 0; });
    if (!ascii) return FromICU(ToICU(std::string(text)).foldCase(U_FOLD_CASE_DEFAULT));
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return folded;
}

bool KVString::EqualsNoCase(const KVString& other) const {
    return GetLength() == other.GetLength() && CompareNoCase(other) == 0;
}

bool KVString::MatchesNoCase(const std::string& other) const {
    return CompareNoCase(other) == 0;
}

bool KVString::IsLessNoCase(const KVString& other) const {
    return CompareNoCase(other) == -1;
}

int KVString::FindCollated(const KVString& text) const {
    icu::RuleBasedCollator* collator = SearchCollator();
    if (!collator || mString.empty()) return -1;
    UErrorCode status = U_ZERO_ERROR;
    icu::StringSearch search(ToICU(mString), ToICU(text.mString), collator, nullptr, status);
    if (U_FAILURE(status)) return -1;
    const int32_t found = search.first(status);
    if (U_FAILURE(status) || found == USEARCH_DONE) return -1;
    return found;
}

// ---- normalisation and quotes --------------------------------------------------------------------

KVString KVString::RemoveAccents() const {
    const icu::Transliterator* remover = AccentRemover();
    if (!remover) return *this;
    icu::UnicodeString text = ToICU(mString);
    remover->transliterate(text);
    return KVString(FromICU(text));
}

void KVString::StraightenQuotes() {
    // Valid UTF-8 is straightened where it stands (each curly quote is E2 80 98, 99, 9C or 9D, and
    // becomes one byte); other bytes go through UTF-16, which also replaces what is no UTF-8.
    const char* const bytes = mString.data();
    const auto length = static_cast<std::int32_t>(mString.size());
    bool valid = mString.size() <= static_cast<std::size_t>(INT32_MAX);
    bool quoted = false;
    for (std::int32_t i = 0; valid && i < length;) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) valid = false;
        if (c == kLeftSingleQuote || c == kRightSingleQuote || c == kLeftDoubleQuote ||
            c == kRightDoubleQuote)
            quoted = true;
    }
    if (valid) {
        if (!quoted) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < mString.size(); ++i) {
            if (mString[i] == '\xE2' && i + 2 < mString.size() && mString[i + 1] == '\x80') {
                const char last = mString[i + 2];
                if (last == '\x98' || last == '\x99' || last == '\x9C' || last == '\x9D') {
                    mString[out++] = last == '\x98' || last == '\x99' ? '\'' : '"';
                    i += 2;
                    continue;
                }
            }
            mString[out++] = mString[i];
        }
        mString.resize(out);
        return;
    }
    std::u16string units = ToUTF16();
    for (char16_t& unit : units) unit = StraightenedQuote(unit);
    mString = FromUTF16(units).mString;
}

char16_t KVString::StraightenedQuote(char16_t unit) {
    if (unit == kLeftSingleQuote || unit == kRightSingleQuote) return kApostrophe;
    if (unit == kLeftDoubleQuote || unit == kRightDoubleQuote) return kQuotationMark;
    return unit;
}

// A quote opens at the start of the text and after white space (by ICU's u_isUWhiteSpace), and
// closes everywhere else, a quote directly after another quote included.
void KVString::MakeSmartQuotes() {
    std::u16string units = ToUTF16();
    bool afterWhiteSpace = true;
    for (char16_t& unit : units) {
        const char16_t original = unit;
        if (original == kQuotationMark)
            unit = afterWhiteSpace ? kLeftDoubleQuote : kRightDoubleQuote;
        else if (original == kApostrophe)
            unit = afterWhiteSpace ? kLeftSingleQuote : kRightSingleQuote;
        afterWhiteSpace = u_isUWhiteSpace(original) != 0;
    }
    mString = FromUTF16(units).mString;
}

// The three capitals, as single bytes of the Mac OS Roman encoding (legacy text not yet converted
// to UTF-8), spelled as names.
KVString KVString::ReplaceAccentsWithNames() const {
    static const struct {
        KVString accented;
        KVString name;
    } kNames[] = {
        {KVString("\xE8"), KVString("E-UMLAUT")},
        {KVString("\xEC"), KVString("I-UMLAUT")},
        {KVString("\xE7"), KVString("A-ACCENT")},
    };
    KVString result(*this);
    for (const auto& entry : kNames) result = result.ReplaceText(entry.accented, entry.name);
    return result;
}

// ---- word ranges ---------------------------------------------------------------------------------

namespace {

bool IsByteSpace(unsigned char c) {
    return std::isspace(c) != 0;
}
bool IsBytePunct(unsigned char c) {
    return std::ispunct(c) != 0;
}

unsigned char ByteAt(const std::string& text, int index) {
    return static_cast<unsigned char>(text[static_cast<std::size_t>(index)]);
}

// Ends a word for GetWordRange: white space, or punctuation other than a full stop kept in words.
bool EndsWord(unsigned char c, bool dotInWords) {
    if (IsByteSpace(c)) return true;
    return IsBytePunct(c) && !(dotInWords && c == '.');
}

// Can start a word for GetWordRange: a letter or digit, a byte of a multi-byte character (so an
// accented initial is not skipped), or a full stop kept in words.
bool StartsWord(unsigned char c, bool dotInWords) {
    return IsByteAlnum(c) || c >= 0x80 || (dotInWords && c == '.');
}

}  // namespace

KVGenericRange<int> KVString::GetWordRange(int index, bool dotInWords) const {
    const int length = GetLength();
    if (index > length) index = length;
    int anchor = 0;
    for (int i = index - 1; i >= 1; --i) {
        if (EndsWord(ByteAt(mString, i), dotInWords)) {
            anchor = i;
            break;
        }
    }
    int start = anchor;
    while (start < length && !StartsWord(ByteAt(mString, start), dotInWords)) ++start;
    int end = start;
    while (end < length && !EndsWord(ByteAt(mString, end), dotInWords)) ++end;
    return {start, end};
}

bool KVString::IsWordSeparator(char c, bool dotInWords, bool apostropheInWords) {
    if (static_cast<unsigned char>(c) >= 128) return false;
    const std::locale locale;
    if (std::isspace(c, locale)) return true;
    if (!std::ispunct(c, locale)) return false;
    if (c == '_') return false;
    if (c == '.' && dotInWords) return false;
    if (c == '\'' && apostropheInWords) return false;
    return true;
}

KVGenericRange<int> KVString::FindWordBounds(int offset, bool dotInWords, bool apostropheInWords) const {
    const int length = GetLength();
    if (length == 0) return {0, 0};
    if (offset >= length) return {length, length};
    auto separator = [&](int i) {
        return IsWordSeparator(mString[static_cast<std::size_t>(i)], dotInWords, apostropheInWords);
    };
    int start = offset > 1 ? offset - 1 : 0;
    if (offset > 1) {
        while (start > 0 && !separator(start)) --start;
    }
    while (start < length && separator(start)) ++start;
    int end = start;
    while (end < length && !separator(end)) ++end;
    return {start, end};
}

// ---- replace all ---------------------------------------------------------------------------------

namespace {

// Whole-word matches of ReplaceAll: a full stop separates words, an apostrophe belongs to them.
bool IsMatchSeparator(char c) {
    return KVString::IsWordSeparator(c, false, true);
}

// An upper-case copy of a UTF-8 text that remembers where each piece came from, so that a match
// found in the copy maps back to whole characters of the original even where upper-casing
// changes byte lengths (dotless i to I, long s to S, ligatures, Greek with iota subscript).
struct UpperCopy {
    std::string text;
    // Per byte of text (and one entry for its end): the original offset of the character whose
    // upper-case form starts there, or -1 for a byte inside such a form.
    std::vector<int> origin;
};

void AppendPiece(UpperCopy& copy, const std::string& piece, int originalOffset) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        copy.text += piece[i];
        copy.origin.push_back(i == 0 ? originalOffset : -1);
    }
}

UpperCopy MakeUpperCopy(const std::string& source) {
    UpperCopy copy;
    copy.text.reserve(source.size());
    copy.origin.reserve(source.size() + 1);
    const bool plainAscii = AsciiUpperIsPlain();
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.data());
    const int32_t length = static_cast<int32_t>(source.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        if (bytes[i] < 0x80 && plainAscii) {
            copy.text +=
                static_cast<char>(bytes[i] >= 'a' && bytes[i] <= 'z' ? bytes[i] - 'a' + 'A' : bytes[i]);
            copy.origin.push_back(start);
            ++i;
            continue;
        }
        UChar32 codePoint;
        U8_NEXT(bytes, i, length, codePoint);
        if (codePoint < 0) {
            // Ill-formed bytes stay as they are, one piece each, so they never match a search text.
            for (int32_t j = start; j < i; ++j)
                AppendPiece(copy, std::string(1, source[static_cast<std::size_t>(j)]), j);
            continue;
        }
        icu::UnicodeString upper(codePoint);
        std::string piece;
        upper.toUpper().toUTF8String(piece);
        AppendPiece(copy, piece, start);
    }
    copy.origin.push_back(length);
    return copy;
}

// The next position after `from` in the copy where a character's upper-case form starts.
std::size_t NextPieceStart(const UpperCopy& copy, std::size_t from) {
    std::size_t next = from + 1;
    while (next < copy.text.size() && copy.origin[next] < 0) ++next;
    return next;
}

// A match [start, end) of text counts as a whole word when it starts the text or follows a
// separator (`before`, the byte in front of it, none at the start), ends the text or is followed
// by a separator, and neither begins nor ends with a separator itself.
bool IsWholeWordMatch(std::optional<char> before, const std::string& text, int start, int end) {
    if (start >= end) return false;
    if (before && !IsMatchSeparator(*before)) return false;
    if (IsMatchSeparator(text[static_cast<std::size_t>(start)])) return false;
    if (IsMatchSeparator(text[static_cast<std::size_t>(end - 1)])) return false;
    return end == static_cast<int>(text.size()) || IsMatchSeparator(text[static_cast<std::size_t>(end)]);
}

// True when the text from start (before end) begins with two upper-case letters.
bool StartsWithTwoCapitals(const std::string& text, int start, int end) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t i = start;
    for (int letter = 0; letter < 2; ++letter) {
        if (i >= end) return false;
        UChar32 codePoint;
        U8_NEXT(bytes, i, end, codePoint);
        if (codePoint < 0 || !u_isupper(codePoint)) return false;
    }
    return true;
}

}  // namespace

KVGenericRange<int> KVString::GetMatchedWordRange(const KVString& search, int matchOffset) const {
    const int length = GetLength();
    int start = matchOffset < 0 ? 0 : (matchOffset > length ? length : matchOffset);
    int end = start + search.GetLength();
    if (end > length) end = length;
    while (start > 0 && !IsMatchSeparator(mString[static_cast<std::size_t>(start - 1)])) --start;
    while (end < length && !IsMatchSeparator(mString[static_cast<std::size_t>(end)])) ++end;
    return {start, end};
}

// Matches are found in an upper-case copy and mapped back to whole characters of the text, so a
// replacement lands on the characters that matched even when upper-casing changes byte lengths
// before them. The search goes on after each inserted replacement, never inside it.
void KVString::ReplaceAll(const KVString& search, const KVString& replacement, bool keepUpperCase,
                          bool wholeWords) {
    if (search.IsEmpty()) return;
    const UpperCopy upper = MakeUpperCopy(mString);
    const std::string needle = MakeUpperCopy(search.mString).text;
    KVString upperReplacement(replacement);
    upperReplacement.ToUpper();

    std::string result;
    int copied = 0;  // bytes of the text already handed to result
    bool replaced = false;
    std::size_t from = 0;
    for (std::size_t found; (found = upper.text.find(needle, from)) != std::string::npos;) {
        const int start = upper.origin[found];
        const int end = upper.origin[found + needle.size()];
        if (start < 0 || end < 0) {  // the match splits a character's upper-case form
            from = NextPieceStart(upper, found);
            continue;
        }
        if (wholeWords) {
            // The byte in front of the match as the text reads after the earlier replacements.
            std::optional<char> before;
            if (start > copied)
                before = mString[static_cast<std::size_t>(start - 1)];
            else if (!result.empty())
                before = result.back();
            if (!IsWholeWordMatch(before, mString, start, end)) {
                from = NextPieceStart(upper, found);
                continue;
            }
        }
        result.append(mString, static_cast<std::size_t>(copied), static_cast<std::size_t>(start - copied));
        const bool capitals = keepUpperCase && StartsWithTwoCapitals(mString, start, end);
        result += capitals ? upperReplacement.mString : replacement.mString;
        copied = end;
        replaced = true;
        from = found + needle.size();
    }
    if (!replaced) return;
    result.append(mString, static_cast<std::size_t>(copied), std::string::npos);
    mString = std::move(result);
}
