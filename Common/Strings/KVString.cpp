/*
 * Keeps text as a string of bytes, normally UTF-8, and builds, edits, searches, converts and saves
 * it. Editing and searching work on byte offsets, while the Unicode views count UTF-16 units or
 * code points; the two kinds of index must not be mixed. Range edits pass their arguments through
 * CheckStart and RangeCount, so a bad start throws before the text is touched. The rewrites
 * (ReplaceText to ToCRLF) leave the object alone and return a new string, whereas trimming, Erase,
 * Insert, Replace and ConvertToUTF8 change it in place. ICU strings are made per call and not
 * kept, and ASCII or well-formed text often takes a path without ICU.
 */
#include "Common/Strings/KVString.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>

#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKindTable.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Strings/KVXMLStringMgr.h"

namespace {

// The line feed is not in the set, so white-space trimming stops at a '\n'.
const char kWhiteSpace[] = "\t\r ";

// A standard-library position as the system's int index: npos becomes -1.
int ToIndex(std::size_t position) {
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

// Must run before a count is cast to std::size_t, where -1 would turn into a huge length.
void CheckCount(int count, const char* what) {
    if (count < 0) throw std::length_error(what);
}

// The start of a byte range; a negative start or one beyond the length is out of range.
std::size_t CheckStart(int start, std::size_t length, const char* what) {
    // A start equal to the length is allowed: it names the empty range at the end, which Insert
    // needs to append.
    if (start < 0 || static_cast<std::size_t>(start) > length) throw std::out_of_range(what);
    return static_cast<std::size_t>(start);
}

// The byte count of the range [start, end); an end of -1 or any end before the start means to
// the end of the text, an end past the text stops at its end.
std::size_t RangeCount(std::size_t start, int end, std::size_t length) {
    // With 10 bytes and start 4: end 7 gives 3, end 4 gives 0, end 99 gives 6, and both -1 and 2
    // give 6. The sign is tested first because a negative end would be a large number after the
    // cast. The start must already have passed CheckStart, or the subtraction wraps.
    if (end < 0 || static_cast<std::size_t>(end) < start) return length - start;
    return std::min(static_cast<std::size_t>(end), length) - start;
}

// Sixteen characters are enough for the bases in use, 10 (at most 10 digits) and 16 (at most 8); a
// base such as 2 would need a larger buffer. std::to_chars writes hex digits in lower case, hence
// the pass that raises them: 255 in base 16 becomes "FF".
std::string FormatNumber(std::uint32_t value, int base) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string text(buffer, result.ptr);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// Ill-formed sequences do not fail here; ICU puts U+FFFD in their place.
icu::UnicodeString ToICU(const std::string& utf8) {
    return icu::UnicodeString::fromUTF8(utf8);
}

// Leaves bytes from 0x80 up as they are, so the parts of a multi-byte character are never altered,
// and the result does not depend on the locale.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text[at, at + search.size()) equals search with ASCII letters compared without case.
bool MatchesIgnoringAsciiCase(const std::string& text, std::size_t at, const std::string& search) {
    // The caller guarantees at + search.size() <= text.size(); no bound is checked here.
    for (std::size_t i = 0; i < search.size(); ++i) {
        if (AsciiLower(text[at + i]) != AsciiLower(search[i])) return false;
    }
    return true;
}

// Converts bytes with the named converter; false when the converter is unknown or any byte
// sequence is not valid in that character set.
bool ConvertWith(const char* converterName, const std::string& bytes, icu::UnicodeString& out) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    if (U_FAILURE(status)) return false;
    // By default ICU replaces invalid bytes and reports success. The stop callback turns them into
    // an error status, which is what lets ConvertToUTF8 reject a wrong character set.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_SUCCESS(status)) {
        out = icu::UnicodeString(bytes.data(), static_cast<int32_t>(bytes.size()), converter, status);
    }
    ucnv_close(converter);
    return U_SUCCESS(status) && !out.isBogus();
}

}  // namespace

// Lists the character sets the bytes may be in, best match first as ICU orders them. Any ICU
// failure gives an empty list.
std::vector<std::string> KVStringUtils::DetectCharsets(std::string_view bytes) {
    std::vector<std::string> names;
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status)) return names;
    ucsdet_setText(detector, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = U_SUCCESS(status) ? ucsdet_detectAll(detector, &count, &status) : nullptr;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        // The name belongs to the detector's match, so it is copied into the list before the
        // detector is closed.
        const char* name = ucsdet_getName(matches[i], &status);
        if (U_SUCCESS(status) && name) names.emplace_back(name);
    }
    ucsdet_close(detector);
    // A failure part of the way through drops the names gathered so far, so a caller never sees a
    // partial list.
    if (U_FAILURE(status)) names.clear();
    return names;
}

namespace {

// The converter database's aliases of a character-set name, in the database's order.
std::vector<std::string> AliasesOf(const std::string& name) {
    std::vector<std::string> aliases;
    UErrorCode status = U_ZERO_ERROR;
    const uint16_t count = ucnv_countAliases(name.c_str(), &status);
    for (uint16_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* alias = ucnv_getAlias(name.c_str(), i, &status);
        if (U_SUCCESS(status) && alias) aliases.emplace_back(alias);
    }
    return aliases;
}

}  // namespace

// ---- KVStr255 --------------------------------------------------------------------------------

KVStr255::KVStr255(const KVStr255& other) {
    *this = other;
}

// Copies the length byte and the bytes it counts: a length of 5 copies 6 bytes. What lies beyond
// them in the target stays as it was and is not part of the text.
KVStr255& KVStr255::operator=(const KVStr255& other) {
    if (this != &other) std::memcpy(mBytes, other.mBytes, static_cast<std::size_t>(other.mBytes[0]) + 1);
    return *this;
}

// ---- construction ----------------------------------------------------------------------------

KVString::KVString(const char* text) : mString(text ? text : "") {}

// A null buffer is accepted with a count of 0 only. The bytes are taken by count, so NUL bytes
// inside them are kept.
KVString::KVString(const void* bytes, int count) {
    CheckCount(count, "KVString: negative byte count");
    if (count > 0 && !bytes) throw std::invalid_argument("KVString: null byte buffer");
    if (count > 0) mString.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

KVString::KVString(char fill, int count) {
    CheckCount(count, "KVString: negative fill count");
    mString.assign(static_cast<std::size_t>(count), fill);
}

// Hex shows the two's complement bits, so -1 gives "FFFFFFFF", while decimal gives "-1". The
// longest decimal, "-2147483648", has 11 characters and fits the buffer.
KVString::KVString(int value, bool hex) {
    if (hex) {
        mString = FormatNumber(static_cast<std::uint32_t>(value), 16);
        return;
    }
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    mString.assign(buffer, result.ptr);
}

KVString::KVString(unsigned value, bool hex) : mString(FormatNumber(value, hex ? 16 : 10)) {}

KVString::KVString(const KVStringID& id) : mString(KVStringResourceMgr::GetLocalizedString(id).c_str()) {}

// The first byte is the length and the text follows it. NUL bytes within that length are kept,
// whereas FromStr255 stops at the first one.
KVString::KVString(const unsigned char* pascal) {
    if (pascal) mString.assign(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// Without a string manager the text stays empty.
KVString::KVString(const KVXMLStringKey& key) {
    if (const KVXMLStringMgr* manager = KVXMLStringMgr::GetInstance()) mString = manager->GetString(key.key);
}

// ---- Unicode views ---------------------------------------------------------------------------

// Well-formed UTF-8 is counted in place (a table cell or a run is measured many times over);
// anything else as the conversion counts it, each ill-formed part taken for one replacement unit.
int KVString::GetUnicodeLength() const {
    const int units = CountWellFormedUnits(mString);
    return units >= 0 ? units : ToICU(mString).length();
}

// Answers the UTF-16 length, or -1 at the first ill-formed sequence, so callers must test the sign
// before adding lengths up. The bytes 61 C3 A9 F0 9F 98 80 are three characters of 1, 2 and 4
// bytes and count 1 + 1 + 2 = 4 units.
int KVString::CountWellFormedUnits(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    int units = 0;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            ++units;
            continue;
        }
        // The sequence's length and the range of its second byte (the first continuation byte
        // rules out overlong forms, surrogates and code points past U+10FFFF).
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 80 would be an overlong form and ED A0 the start of surrogate U+D800; in the
            // four-byte case below, F0 80 is overlong and F4 90 would be U+110000.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Leads 80 to BF are stray continuation bytes, C0 and C1 could only begin overlong
            // forms, and F5 to FF lie past the Unicode range.
            return -1;
        }
        // The remaining length is compared first, so a sequence cut off at the end answers -1
        // without reading past the text.
        if (end - p < length || p[1] < low || p[1] > high) return -1;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80) return -1;
        p += length;
        // Code points past U+FFFF, the four-byte ones, take a surrogate pair in UTF-16.
        units += length == 4 ? 2 : 1;
    }
    return units;
}

// An index outside the text answers 0xFFFF. A character past U+FFFF takes two indexes, each giving
// one surrogate. Each call converts the whole text, so a loop over many indexes is better served
// by one ToUTF16.
std::uint16_t KVString::GetUnicodeCharAt(int unitIndex) const {
    const icu::UnicodeString units = ToICU(mString);
    if (unitIndex < 0 || unitIndex >= units.length()) return 0xFFFF;
    return units.charAt(unitIndex);
}

// Counts code points: a surrogate pair is one, but a letter followed by a combining accent is two
// and answers false. So does an empty text.
bool KVString::IsSingleCharacter() const {
    return ToICU(mString).countChar32() == 1;
}

// ---- plain editing ---------------------------------------------------------------------------

KVString KVString::Mid(int start, int end) const {
    const std::size_t from = CheckStart(start, mString.size(), "KVString::Mid: start beyond the text");
    const std::string piece = mString.substr(from, RangeCount(from, end, mString.size()));
    return KVString(piece.c_str());
}

KVString KVString::Right(int count) const {
    // A count of the whole length or more returns everything. A negative count pushes the start
    // past the end, so CheckStart throws: length 5 and count -1 give start 6.
    if (count >= GetLength()) return *this;
    const std::size_t from =
        CheckStart(GetLength() - count, mString.size(), "KVString::Right: negative count");
    return KVString(mString.substr(from));
}

void KVString::Erase(int start, int end) {
    const std::size_t from = CheckStart(start, mString.size(), "KVString::Erase: start beyond the text");
    mString.erase(from, RangeCount(from, end, mString.size()));
}

void KVString::Insert(const KVString& text, int index) {
    mString.insert(CheckStart(index, mString.size(), "KVString::Insert: index beyond the text"),
                   text.mString);
}

// With end equal to start nothing is removed and the text is inserted there; with end -1
// everything from start on is replaced.
void KVString::Replace(const KVString& text, int start, int end) {
    const std::size_t from = CheckStart(start, mString.size(), "KVString::Replace: start beyond the text");
    mString.replace(from, RangeCount(from, end, mString.size()), text.mString);
}

// A start past the end answers -1 rather than throwing, unlike the editing methods.
int KVString::Find(const KVString& text, int start) const {
    if (start < 0) return -1;
    return ToIndex(mString.find(text.mString, static_cast<std::size_t>(start)));
}

int KVString::ReverseFind(const KVString& text) const {
    return ToIndex(mString.rfind(text.mString));
}

// The result is a byte index. Only ASCII letters match without case. An empty search text answers
// -1 here, but 0 when case counts, since std::string finds it at the start.
int KVString::Find(const KVString& text, bool ignoreCase) const {
    if (!ignoreCase) return Find(text, 0);
    const std::string& search = text.mString;
    if (search.empty() || search.size() > mString.size()) return -1;
    for (std::size_t at = 0; at + search.size() <= mString.size(); ++at) {
        if (MatchesIgnoringAsciiCase(mString, at, search)) return static_cast<int>(at);
    }
    return -1;
}

// ---- trimming --------------------------------------------------------------------------------

void KVString::TrimLeft(const KVString& set) {
    // The set is taken byte by byte, so a multi-byte character in it counts as several separate
    // bytes. A text made up wholly of such bytes becomes empty.
    if (set.IsEmpty()) return;
    const std::size_t first = mString.find_first_not_of(set.mString);
    mString.erase(0, first == std::string::npos ? mString.size() : first);
}

void KVString::TrimRight(const KVString& set) {
    if (set.IsEmpty()) return;
    const std::size_t last = mString.find_last_not_of(set.mString);
    mString.erase(last == std::string::npos ? 0 : last + 1);
}

void KVString::Trim(const KVString& set) {
    TrimLeft(set);
    TrimRight(set);
}

void KVString::TrimLeadingWhiteSpace() {
    TrimLeft(GetWhiteSpace());
}

void KVString::TrimTrailingWhiteSpace() {
    TrimRight(GetWhiteSpace());
}

KVString KVString::GetWhiteSpace() {
    return KVString(kWhiteSpace);
}

// ---- whole-text rewrites ---------------------------------------------------------------------

KVString KVString::ReplaceText(const KVString& search, const KVString& replacement) const {
    // An empty search text would match at `from` without moving it on, and the loop below would
    // not end.
    if (search.IsEmpty()) return *this;
    std::string result;
    result.reserve(mString.size());
    std::size_t from = 0;
    for (std::size_t at = mString.find(search.mString); at != std::string::npos;
         at = mString.find(search.mString, from)) {
        result.append(mString, from, at - from).append(replacement.mString);
        // The search goes on behind the match in the source, so replacements are not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        from = at + search.mString.size();
    }
    result.append(mString, from, std::string::npos);
    return KVString(std::move(result));
}

// Replaces until no occurrence is left, so turning two spaces into one shrinks four spaces to one,
// where ReplaceText would leave two.
KVString KVString::ReplaceRepeatedly(const KVString& search, const KVString& replacement) const {
    if (search == replacement || search.IsEmpty()) return *this;
    // A replacement that holds the search text would never run out of occurrences.
    if (replacement.mString.find(search.mString) != std::string::npos)
        return ReplaceText(search, replacement);
    // Replacements can also build new occurrences from their neighbours; the bound keeps a
    // pathological pair of texts from growing the text without end.
    const std::size_t maxReplacements = 1024 + 16 * mString.size();
    std::string text = mString;
    std::size_t at = text.find(search.mString);
    // When the bound is reached, the text is returned with the occurrences that remain.
    for (std::size_t n = 0; at != std::string::npos && n < maxReplacements; ++n) {
        text.replace(at, search.mString.size(), replacement.mString);
        // Nothing before `at` matched, so a new first occurrence cannot start earlier than this.
        const std::size_t resume = at >= search.mString.size() ? at - search.mString.size() + 1 : 0;
        // With a search text of 3 bytes and a match at 5, the search resumes at 3, the earliest
        // place from which a new match can reach the changed bytes.
        at = text.find(search.mString, resume);
    }
    return KVString(std::move(text));
}

KVString KVString::ReplaceChars(const KVString& set, char replacement) const {
    std::string text = mString;
    for (char& c : text) {
        if (set.mString.find(c) != std::string::npos) c = replacement;
    }
    return KVString(std::move(text));
}

KVString KVString::RemoveChar(char c) const {
    std::string text = mString;
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return KVString(std::move(text));
}

KVString KVString::RemoveAmpersands() const {
    return RemoveChar('&');
}

KVString KVString::RemoveNewLines() const {
    return RemoveChar('\n');
}

KVString KVString::ReplaceControlChars() const {
    std::string text = mString;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Keeps bell, tab, line feed and carriage return. The unsigned byte matters: as a signed
        // char, UTF-8 bytes from 0x80 up would be negative and pass the test for below 32.
        if (byte < 32 && byte != 7 && byte != 9 && byte != 10 && byte != 13) c = ' ';
    }
    return KVString(std::move(text));
}

// A lone CR, a lone LF and a CRLF pair each become one CRLF, so converting twice changes nothing
// more. The reserve is a guess at the growth; the string still grows when there are more line
// breaks.
KVString KVString::ToCRLF() const {
    std::string text;
    text.reserve(mString.size() + mString.size() / 16);
    for (std::size_t i = 0; i < mString.size(); ++i) {
        const char c = mString[i];
        if (c == '\r') {
            text += "\r\n";
            // Steps over the LF of an existing pair, which would otherwise give a second line
            // break.
            if (i + 1 < mString.size() && mString[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return KVString(std::move(text));
}

// Only delimiters of exactly one byte count; others are ignored. Empty pieces are dropped, so
// "a,,b" split at "," gives "a" and "b". Without a usable delimiter a non-empty text comes back as
// one piece.
std::vector<std::string> KVString::Tokenize(const std::vector<std::string>& delimiters) const {
    std::string set;
    for (const std::string& delimiter : delimiters) {
        if (delimiter.size() == 1) set += delimiter[0];
    }
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= mString.size()) {
        std::size_t at = set.empty() ? std::string::npos : mString.find_first_of(set, from);
        if (at == std::string::npos) at = mString.size();
        if (at > from) pieces.push_back(mString.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

// ---- conversions -----------------------------------------------------------------------------

KVString::UTF16String KVString::ToUTF16() const {
    // ASCII, most of a script's text, widens unit for unit; ICU converts the rest.
    if (std::all_of(mString.begin(), mString.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return UTF16String(mString.begin(), mString.end());
    // The ICU buffer need not end in a NUL, so the length is passed along, and the units are
    // copied while the ICU string is alive.
    const icu::UnicodeString units = ToICU(mString);
    return UTF16String(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

KVString KVString::FromUTF16(const char16_t* units, int count) {
    CheckCount(count, "KVString::FromUTF16: negative unit count");
    if (count == 0) return KVString();
    if (!units) throw std::invalid_argument("KVString::FromUTF16: null buffer");
    std::string text;
    // ASCII, most of a script's text, is its own UTF-8: copied in one pass without a Unicode
    // string between, four units at a time, and converted by ICU once a unit past ASCII turns up.
    text.resize(static_cast<std::size_t>(count));
    char* const out = text.data();
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Each 16-bit lane has bits 7 to 15 set, so the test is nonzero when any of the four units
        // is 0x80 or more. The shifts below take the first unit from the low bits, which holds on
        // little-endian machines only.
        constexpr std::uint64_t kPastASCII = 0xFF80FF80FF80FF80ull;
        for (std::uint64_t four = 0; i + 4 <= count; i += 4) {
            std::memcpy(&four, units + i, sizeof four);
            if (four & kPastASCII) break;
            out[i] = static_cast<char>(four);
            out[i + 1] = static_cast<char>(four >> 16);
            out[i + 2] = static_cast<char>(four >> 32);
            out[i + 3] = static_cast<char>(four >> 48);
        }
    }
    // Handles the last one to three units, a block the fast loop stopped at, and the whole text on
    // big-endian machines.
    for (; i < count && units[i] < 0x80; ++i) out[i] = static_cast<char>(units[i]);
    if (i == count) return KVString(std::move(text));
    // ToUTF8 appends, so the ASCII prefix already copied must go before all units are converted
    // from the start.
    text.clear();
    KVStringUtils::ToUTF8(icu::UnicodeString(units, count), text);
    return KVString(std::move(text));
}

KVString KVString::FromUTF16(const char16_t* nulTerminated) {
    if (!nulTerminated) return KVString();
    return FromUTF16(nulTerminated, static_cast<int>(std::char_traits<char16_t>::length(nulTerminated)));
}

std::string& KVStringUtils::ToUTF8(const icu::UnicodeString& text, std::string& out) {
    return text.toUTF8String(out);
}

// Keeps at most 255 bytes, the most a length byte can state: a text of 300 bytes gives length 255
// and its first 255 bytes.
KVStr255 KVString::ToStr255() const {
    KVStr255 result;
    const std::size_t count = std::min<std::size_t>(mString.size(), 255);
    result.Data()[0] = static_cast<unsigned char>(count);
    std::memcpy(result.Data() + 1, mString.data(), count);
    return result;
}

// Ends at the counted length or the first NUL, whichever comes first: length 5 over 'a', 'b', NUL
// gives "ab".
KVString KVString::FromStr255(const unsigned char* pascal) {
    if (!pascal) return KVString();
    const char* bytes = reinterpret_cast<const char*>(pascal + 1);
    return KVString(std::string(bytes, strnlen(bytes, pascal[0])));
}

// Tries the detected character sets from the best match down, each under its aliases, and keeps
// the first conversion that accepts every byte. When none does, the text stays as it was.
void KVString::ConvertToUTF8() {
    if (mString.empty()) return;
    for (const std::string& charset : KVStringUtils::DetectCharsets(mString)) {
        for (const std::string& alias : AliasesOf(charset)) {
            icu::UnicodeString units;
            if (!ConvertWith(alias.c_str(), mString, units)) continue;
            std::string text;
            mString = KVStringUtils::ToUTF8(units, text);
            return;
        }
    }
}

// An empty text or file spec does nothing, so an existing file keeps its content. A file that
// cannot be created or opened is passed over without an error.
void KVString::WriteToFile(const KVFileSpec& spec) const {
    if (mString.empty() || spec.IsEmpty()) return;
    if (!spec.Exists()) {
        const std::string name = spec.GetFileName();
        KVDirectory(spec.GetDirectorySpec()).CreateFile(name, KVFileKindTable::Get().GetKindOfPath(name));
    }
    if (!spec.Exists()) return;  // the file cannot be created: nothing is written
    KVFileStream stream(KVFile(spec), KVFileStream::kWrite);
    if (stream.GetStatus() != 0) return;
    // Emptied first, so a shorter text leaves no tail of the old content behind.
    stream.SetLength(0);
    stream.SetPosition(0);
    stream.Write(mString.data(), GetLength());
    // Flushing here, not in the destructor, lets a failed write reach the caller.
    stream.Flush();
}

// ---- shared utilities ------------------------------------------------------------------------

KVString KVString::CreateUniqueName(const std::vector<KVString>& existing, const KVString& base) {
    // An untaken base is returned as it is. Otherwise numbers from 2 up are joined to the base,
    // not to the last candidate: with "Layer" and "Layer 2" taken, "Layer" gives "Layer 3". The
    // loop ends because the taken names are finite.
    const std::unordered_set<KVString> taken(existing.begin(), existing.end());
    KVString candidate = base;
    for (int n = 2; taken.count(candidate) != 0; ++n) candidate = base + " " + KVString(n);
    return candidate;
}

// Appends one UTF-16 unit as one to three bytes: 0x00E9 gives C3 A9 and 0x20AC gives E2 82 AC. The
// unit is taken as a whole code point, so a surrogate gets three bytes of its own, a form for
// which CountWellFormedUnits answers -1.
void AppendUTF8(std::string& bytes, char16_t unit) {
    if (unit < 0x80) {
        bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
        bytes += static_cast<char>(0xC0 | (unit >> 6));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (unit >> 12));
        bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
}
