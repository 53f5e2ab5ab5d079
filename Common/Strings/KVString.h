#pragma once
// KVString: the string value type of the whole system. One std::string of UTF-8 text (it may hold
// bytes of another character set until ConvertToUTF8). Editing, search and trim operations count
// bytes; -1 means "not found" and, as an end index, "to the end of the text". Operations named
// Unicode count UTF-16 code units.
//
// The member functions are split by topic across KVString.cpp (value type, editing, conversions),
// KVStringCase.cpp (case mapping, comparison, quotes, words) and KVStringFormat.cpp (numbers,
// dates, shortening).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "Common/Text/KVGenericRange.h"

class KVStringID;
class KVFileSpec;

// ICU's own versioned namespace ("icu" is an alias of it), so this declaration matches ICU's.
#include <unicode/uversion.h>
U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

// A 256-byte length-prefixed (Pascal) string for legacy-format code: byte 0 is the count.
class KVStr255 {
public:
    KVStr255() { mBytes[0] = 0; }
    KVStr255(const KVStr255& other);
    KVStr255& operator=(const KVStr255& other);
    operator const unsigned char*() const { return mBytes; }
    unsigned char* Data() { return mBytes; }
    int GetCount() const { return mBytes[0]; }

private:
    unsigned char mBytes[256];
};

// Key of a text held by the XML layer's string manager (KVXMLStringMgr).
struct KVXMLStringKey {
    std::string key;
};

class KVString {
public:
    using UTF16String = std::u16string;
    using StringVector = std::vector<KVString>;

    // ---- construction --------------------------------------------------------------------
    KVString() = default;
    KVString(const char* text);  // NUL-terminated bytes
    KVString(const std::string& text) : mString(text) {}
    KVString(std::string&& text) : mString(std::move(text)) {}
    KVString(const void* bytes, int count);               // exactly count bytes, NULs included
    KVString(char fill, int count);                       // fill repeated count times
    explicit KVString(int value, bool hex = false);       // "%d", or "%X" of the 32-bit value
    explicit KVString(unsigned value, bool hex = false);  // "%u", or "%X"
    explicit KVString(const KVStringID& id);              // localized text, cut at its first NUL
    explicit KVString(const unsigned char* pascal);       // count in byte 0, then the bytes
    explicit KVString(const KVXMLStringKey& key);         // text of the XML string manager
    KVString(const KVString&) = default;
    KVString(KVString&&) noexcept = default;
    KVString& operator=(const KVString&) = default;
    KVString& operator=(KVString&&) noexcept = default;
    KVString& operator=(const char* text) {
        mString = text;
        return *this;
    }
    KVString& operator=(const std::string& text) {
        mString = text;
        return *this;
    }

    // ---- access and plain editing (bytes) ---------------------------------------------------
    char& operator[](int index) { return mString[static_cast<std::size_t>(index)]; }
    const char& operator[](int index) const { return mString[static_cast<std::size_t>(index)]; }
    KVString& operator+=(const KVString& other) {
        mString += other.mString;
        return *this;
    }
    KVString& operator+=(const char* other) {
        mString += other;
        return *this;
    }
    KVString& operator+=(char c) {
        mString += c;
        return *this;
    }
    const char* c_str() const { return mString.c_str(); }
    operator const char*() const { return mString.c_str(); }
    int GetLength() const { return static_cast<int>(mString.size()); }
    bool IsEmpty() const { return mString.empty(); }
    std::string ToStdString() const { return mString; }
    const std::string& StdString() const { return mString; }  // no-copy view of the member
    void Reserve(int capacity) { mString.reserve(static_cast<std::size_t>(capacity)); }

    int GetUnicodeLength() const;
    // The UTF-16 length of well-formed UTF-8; -1 for any ill-formed byte sequence.
    static int CountWellFormedUnits(std::string_view utf8);
    std::uint16_t GetUnicodeCharAt(int unitIndex) const;  // 0xFFFF outside the text
    bool IsSingleCharacter() const;

    KVString Mid(int start, int end) const;  // ends at the first NUL of the piece; end < start = rest
    KVString Right(int count) const;
    void Erase(int start, int end);
    void Insert(const KVString& text, int index);
    void Replace(const KVString& text, int start, int end);
    int Find(const KVString& text, int start = 0) const;
    int ReverseFind(const KVString& text) const;
    int Find(const KVString& text, bool ignoreCase) const;

    // ---- trimming (in place) ------------------------------------------------------------------
    void TrimLeft(const KVString& set);
    void TrimRight(const KVString& set);
    void Trim(const KVString& set);
    void TrimLeadingWhiteSpace();
    void TrimTrailingWhiteSpace();
    static KVString GetWhiteSpace();  // tab, carriage return, space (not line feed)

    // ---- whole-text rewrites (new strings) --------------------------------------------------
    KVString ReplaceText(const KVString& search, const KVString& replacement) const;
    KVString ReplaceRepeatedly(const KVString& search, const KVString& replacement) const;
    KVString ReplaceChars(const KVString& set, char replacement) const;
    KVString RemoveChar(char c) const;
    KVString RemoveAmpersands() const;
    KVString RemoveNewLines() const;
    KVString ReplaceControlChars() const;
    KVString ToCRLF() const;
    std::vector<std::string> Tokenize(const std::vector<std::string>& delimiters) const;

    // ---- conversions ----------------------------------------------------------------------------
    UTF16String ToUTF16() const;
    static KVString FromUTF16(const char16_t* units, int count);
    static KVString FromUTF16(const char16_t* nulTerminated);
    static KVString FromUTF16(const UTF16String& units) {
        return FromUTF16(units.data(), static_cast<int>(units.size()));
    }
    KVStr255 ToStr255() const;
    static KVString FromStr255(const unsigned char* pascal);
    void ConvertToUTF8();  // detect the character set, convert in place
    void WriteToFile(const KVFileSpec& spec) const;

    static KVString CreateUniqueName(const std::vector<KVString>& existing, const KVString& base);

    // ---- case mapping through ICU (in place unless noted; offsets in UTF-16 units) -------------
    void ToUpper();
    void ToLower();
    void ToUpper(const KVString& language, const KVString& country);
    void ToLower(const KVString& language, const KVString& country);
    void ToTitleCase(int breakKind);
    void ToTitleCase(const KVString& language, const KVString& country, int breakKind);
    void ToUpperUnicodeRange(int start, int end);
    void ToLowerUnicodeRange(int start, int end);
    static std::uint16_t ToUpperChar(std::uint16_t unit);
    static std::uint16_t ToLowerChar(std::uint16_t unit);
    bool IsUpperCase() const;
    bool IsUpperCase(const KVString& language, const KVString& country) const;
    static bool IsUpperCaseChar(std::uint16_t unit);

    // ---- case mapping of a byte range with the C character classes (end -1 = to the end) -------
    void ToUpper(int start, int end);
    void ToLower(int start, int end);
    void ToTitleCase(int start, int end);
    static char ChangeCharCase(char c, int mode, bool wordStart, bool sentenceStart);

    // ---- comparison and search -----------------------------------------------------------------
    int CompareNoCase(const KVString& other) const;
    int CompareNoCase(const std::string& other) const;
    bool EqualsNoCase(const KVString& other) const;
    // The text with its case folded as CompareNoCase folds it: two texts CompareNoCase finds
    // equal have the same folded text, so that it can key a hash of names compared without case.
    static std::string FoldedCase(std::string_view text);
    bool MatchesNoCase(const std::string& other) const;
    bool IsLessNoCase(const KVString& other) const;
    int FindCollated(const KVString& text) const;  // UTF-16 offset in text, -1 when none

    // ---- normalisation and quotes --------------------------------------------------------------
    KVString RemoveAccents() const;
    void StraightenQuotes();
    // The straight quote a curly one becomes (the unit itself for every other unit).
    static char16_t StraightenedQuote(char16_t unit);
    void MakeSmartQuotes();
    KVString ReplaceAccentsWithNames() const;

    // ---- word ranges (bytes) -------------------------------------------------------------------
    KVGenericRange<int> GetWordRange(int index, bool dotInWords) const;
    static bool IsWordSeparator(char c, bool dotInWords, bool apostropheInWords);
    KVGenericRange<int> FindWordBounds(int offset, bool dotInWords, bool apostropheInWords) const;
    void ReplaceAll(const KVString& search, const KVString& replacement, bool keepUpperCase, bool wholeWords);
    KVGenericRange<int> GetMatchedWordRange(const KVString& search, int matchOffset) const;

    // ---- numbers, lengths and dates ------------------------------------------------------------
    static KVString FromInt(int value);
    static KVString FromLong(long value);
    static KVString FromFloat(float value, const KVString& format);
    static KVString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    void SetFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static KVString FormatPointsAsInches(int points);

    int ToInt() const;
    long ToLong() const;
    float ToFloat() const;
    double ToRoundedFloat(int places) const;
    unsigned short ToUInt16(unsigned short defaultValue) const;
    bool ParsePoints(unsigned& points) const;

    KVString Truncate(int maxLength, bool middle) const;

    static KVString FormatDateTime(const boost::posix_time::ptime& time, bool toLocal);
    static KVString FormatSimpleDateTime(const KVString& text, bool toLocal);
    static KVString ToISODateTime(const boost::posix_time::ptime& time);
    static bool IsISODateTime(const KVString& text);
    static boost::posix_time::ptime ParseISODateTime(const KVString& text);
    static int DaysSince(const KVString& text, bool absolute);

    // ---- comparison operators (byte order) -------------------------------------------------------
    friend bool operator==(const KVString& a, const KVString& b) { return a.mString == b.mString; }
    friend bool operator==(const KVString& a, const char* b) { return a.mString == b; }
    friend bool operator==(const KVString& a, const std::string& b) { return a.mString == b; }
    friend auto operator<=>(const KVString& a, const KVString& b) { return a.mString <=> b.mString; }
    friend auto operator<=>(const KVString& a, const char* b) { return a.mString <=> b; }
    friend auto operator<=>(const KVString& a, const std::string& b) { return a.mString <=> b; }
    friend KVString operator+(const KVString& a, const KVString& b) {
        return KVString(a.mString + b.mString);
    }
    friend KVString operator+(const KVString& a, const char* b) { return KVString(a.mString + b); }
    friend KVString operator+(const char* a, const KVString& b) { return KVString(a + b.mString); }

private:
    std::string mString;
};

// Helpers that several Unicode-aware operations share.
namespace KVStringUtils {
// Appends the UTF-8 form of an ICU string to out and returns out.
std::string& ToUTF8(const icu::UnicodeString& text, std::string& out);
}  // namespace KVStringUtils

// Appends the UTF-8 bytes of one UTF-16 unit, taken as a code point by itself (one to three bytes;
// a surrogate unit gives its own three bytes).
void AppendUTF8(std::string& bytes, char16_t unit);

template <>
struct std::hash<KVString> {
    std::size_t operator()(const KVString& s) const noexcept {
        return std::hash<std::string>{}(s.StdString());
    }
};
