// Numbers, lengths and times of KVString as text and back, and shortening for display.
// Numbers are written and read in the "C" form (a full stop as the decimal separator) whatever
// locale the process runs under: printf-style formatting runs with the "C" locale installed for
// the calling thread only, and parsing uses std::from_chars.

#include "Common/Strings/KVString.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <vector>

#include <unicode/utf8.h>
#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Core/KVException.h"
#include "Common/Core/KVMath.h"
#include "Common/Core/KVMeasurement.h"
#include "Common/Strings/KVStringDateTime.h"

namespace {

namespace pt = boost::posix_time;

// Formatted texts are cut to this many bytes (the formatting buffer minus its terminator).
constexpr int kFormatBufferSize = 1000;

// Installs the "C" locale for the calling thread while it lives, so printf-family calls use a
// full stop as the decimal separator even when the process locale says otherwise.
class CNumericScope {
public:
    CNumericScope() {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (cLocale) mPrevious = uselocale(cLocale);
    }
    ~CNumericScope() {
        if (mPrevious) uselocale(mPrevious);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t mPrevious = locale_t(0);
};

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the longest prefix of text[0, length) that does not end inside a UTF-8 sequence.
std::size_t WholeCharacterPrefix(const char* text, std::size_t length) {
    if (length == 0) return 0;
    std::size_t lead = length - 1;
    while (lead > 0 && IsContinuationByte(text[lead]) && length - lead < 4) --lead;
    const unsigned char byte = static_cast<unsigned char>(text[lead]);
    if (byte < 0xC0) return length;  // ASCII, or stray continuation bytes: nothing to keep whole
    const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    return lead + needed > length ? lead : length;
}

// vsnprintf into the fixed formatting buffer, under the "C" locale; output longer than the buffer
// is cut at the last whole character that fits.
std::string FormatToBuffer(const char* format, va_list arguments) {
    char buffer[kFormatBufferSize];
    int written;
    {
        CNumericScope numeric;
        written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    }
    if (written <= 0) return std::string();
    std::size_t length = static_cast<std::size_t>(written);
    if (length >= sizeof buffer) length = WholeCharacterPrefix(buffer, sizeof buffer - 1);
    return std::string(buffer, length);
}

std::string FormatValue(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatValue(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatToBuffer(format, arguments);
    va_end(arguments);
    return text;
}

// ---- lenient number reading --------------------------------------------------------------------

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    return text.substr(i);
}

// Takes one leading "+" or "-" off the text; answers whether it was "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

// Reads an optional sign and decimal digits from the start of text (after white space), as the
// scanf and strtol families do; values beyond the type's range are clamped to it.
template <class Integer>
std::optional<Integer> ReadLeadingInteger(std::string_view text) {
    text = SkipSpace(text);
    const bool negative = TakeSign(text);
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    std::string number = negative ? "-" : "";
    number.append(text.substr(0, digits));
    Integer value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    }
    return value;
}

// Reads a leading float as "%f" scans it (white space, an optional sign, then a decimal or
// exponent form, "inf" or "nan"); none when no number starts the text or it is out of range.
std::optional<float> ReadLeadingFloat(std::string_view text) {
    text = SkipSpace(text);
    const bool negative = TakeSign(text);
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error != std::errc()) return std::nullopt;
    return negative ? -value : value;
}

// ---- display shortening --------------------------------------------------------------------------

// One character of a UTF-8 text: where its bytes start and how many UTF-16 units come before it.
struct CharacterStart {
    int byte;
    int unit;
};

// The starts of every character of text, plus one entry for the end. Ill-formed bytes count as
// one U+FFFD unit per bad sequence, as ICU counts them.
std::vector<CharacterStart> CharacterStarts(const std::string& text) {
    std::vector<CharacterStart> starts;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    int unit = 0;
    while (i < length) {
        starts.push_back({i, unit});
        UChar32 codePoint;
        U8_NEXT(bytes, i, length, codePoint);
        unit += codePoint > 0xFFFF ? 2 : 1;
    }
    starts.push_back({length, unit});
    return starts;
}

// Byte offset of the last character start at or before the UTF-16 position.
int ByteAtOrBefore(const std::vector<CharacterStart>& starts, int unit) {
    int byte = 0;
    for (const CharacterStart& start : starts) {
        if (start.unit > unit) break;
        byte = start.byte;
    }
    return byte;
}

// Byte offset of the first character start at or after the UTF-16 position.
int ByteAtOrAfter(const std::vector<CharacterStart>& starts, int unit) {
    for (const CharacterStart& start : starts) {
        if (start.unit >= unit) return start.byte;
    }
    return starts.back().byte;
}

// ---- dates -------------------------------------------------------------------------------------------

// The readable form: abbreviated month, two-digit day, comma, year, hour on a 12-hour clock (00
// in the hour after midnight), colon, minutes, AM or PM.
std::string ReadableDateTime(const pt::ptime& time) {
    const boost::gregorian::date date = time.date();
    const pt::time_duration clock = time.time_of_day();
    const int hourOfDay = static_cast<int>(clock.hours());
    const int hour = hourOfDay >= 13 ? hourOfDay - 12 : hourOfDay;
    return FormatValue("%s %02d, %04d %02d:%02d %s", date.month().as_short_string(),
                       static_cast<int>(date.day()), static_cast<int>(date.year()), hour,
                       static_cast<int>(clock.minutes()), hourOfDay > 11 ? "PM" : "AM");
}

// Runs a date_time operation; nothing when the date layer fails: a range error (no such year,
// month or day; a local time before 1970), a conversion the C library refuses, or text whose
// numbers do not convert. Anything else, an assertion included, goes on to the caller.
template <class Operation>
auto TryDate(Operation operation) -> std::optional<decltype(operation())> {
    try {
        return operation();
    } catch (const std::logic_error&) {
    } catch (const std::runtime_error&) {
    } catch (const std::bad_cast&) {
    }
    return std::nullopt;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int TwoDigits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// True when text is exactly the stored form: eight digits, T, six digits of a valid time of day,
// and optionally a full stop with one to nine digits of fraction.
bool HasStoredShape(std::string_view text) {
    if (text.size() < 15 || text[8] != 'T') return false;
    if (!IsDigits(text.substr(0, 8)) || !IsDigits(text.substr(9, 6))) return false;
    if (TwoDigits(text, 9) > 23 || TwoDigits(text, 11) > 59 || TwoDigits(text, 13) > 59) return false;
    if (text.size() == 15) return true;
    return text[15] == '.' && text.size() <= 25 && IsDigits(text.substr(16));
}

// True when format holds exactly one printf conversion and it takes a double.
bool IsSingleFloatFormat(std::string_view format) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        }
        if (i < format.size() && format[i] == 'l') ++i;
        if (i >= format.size() || std::string_view("fFeEgGaA").find(format[i]) == std::string_view::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

// ---- numbers to text -------------------------------------------------------------------------------

KVString KVString::FromInt(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return KVString(std::string(buffer, result.ptr));
}

KVString KVString::FromLong(long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return KVString(std::string(buffer, result.ptr));
}

// The format must hold exactly one conversion of a double (f, e, g or a, with flags, width and
// precision but no '*'); anything else is a bug in the caller and fails the assertion, so a stray
// %s can never read a string that is not there.
KVString KVString::FromFloat(float value, const KVString& format) {
    const char* pattern = format.IsEmpty() ? "%f" : format.c_str();
    KV_ASSERT(IsSingleFloatFormat(pattern));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return KVString(FormatValue(pattern, static_cast<double>(value)));
#pragma GCC diagnostic pop
}

KVString KVString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    KVString text(FormatToBuffer(format, arguments));
    va_end(arguments);
    return text;
}

void KVString::SetFormatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatToBuffer(format, arguments);
    va_end(arguments);
    if (!text.empty()) mString = std::move(text);
}

KVString KVString::FormatPointsAsInches(int points) {
    return KVString(FormatValue("%.2f", static_cast<double>(points) / 72.0));
}

// ---- text to numbers ---------------------------------------------------------------------------------

int KVString::ToInt() const {
    return ReadLeadingInteger<int>(mString).value_or(-1);
}

long KVString::ToLong() const {
    return ReadLeadingInteger<long>(mString).value_or(0L);
}

float KVString::ToFloat() const {
    return ReadLeadingFloat(mString).value_or(0.0f);
}

// Halves are rounded away from zero on both sides, so -1.25 gives -1.3 as 1.25 gives 1.3.
double KVString::ToRoundedFloat(int places) const {
    const double value = ReadLeadingFloat(mString).value_or(0.0f);
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

unsigned short KVString::ToUInt16(unsigned short defaultValue) const {
    std::string_view text(mString);
    const bool negative = TakeSign(text);
    if (!IsDigits(text)) return defaultValue;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error != std::errc()) return defaultValue;
    if (negative) value = -value;
    if (value < 0 || value > 65535) return defaultValue;
    return static_cast<unsigned short>(value);
}

// A negative or enormous length has no point count and is refused like a text that does not parse.
bool KVString::ParsePoints(unsigned& points) const {
    KVMeasurement length;
    length.Parse(mString, KVMeasurement::kInches);
    if (!length.IsValid()) return false;
    const double value = length.GetPoints();
    if (!std::isfinite(value) || value < -0.5 || value >= static_cast<double>(INT_MAX)) return false;
    points = static_cast<unsigned>(KVMath::Round(value));
    return true;
}

// ---- display shortening ----------------------------------------------------------------------------

// Lengths are UTF-16 units; the cuts fall on character boundaries, so a character that straddles a
// cut is left out whole and the result may be a unit shorter than asked.
KVString KVString::Truncate(int maxLength, bool middle) const {
    const std::vector<CharacterStart> starts = CharacterStarts(mString);
    const int count = starts.back().unit;
    if (count <= maxLength) return *this;
    if (!middle) {
        const int head = std::max(maxLength - 3, 0);
        return KVString(mString.substr(0, static_cast<std::size_t>(ByteAtOrBefore(starts, head))) + "...");
    }
    const int head = std::max(maxLength / 2 - 2, 0);
    const int tail = std::min(std::max(count - maxLength / 2 + 1, head), count);
    std::string result = mString.substr(0, static_cast<std::size_t>(ByteAtOrBefore(starts, head)));
    result += "...";
    result += mString.substr(static_cast<std::size_t>(ByteAtOrAfter(starts, tail)));
    return KVString(std::move(result));
}

// ---- dates and times -------------------------------------------------------------------------------

KVString KVString::FormatDateTime(const boost::posix_time::ptime& time, bool toLocal) {
    if (time.is_special()) return KVString();
    // Before 1970 there is no local time to show.
    const std::optional<std::string> readable = TryDate([&] {
        using LocalAdjustor = boost::date_time::c_local_adjustor<pt::ptime>;
        return ReadableDateTime(toLocal ? LocalAdjustor::utc_to_local(time) : time);
    });
    return readable ? KVString(*readable) : KVString();
}

KVString KVString::FormatSimpleDateTime(const KVString& text, bool toLocal) {
    return TryDate([&] { return FormatDateTime(pt::time_from_string(text.mString), toLocal); })
        .value_or(KVString());
}

KVString KVString::ToISODateTime(const boost::posix_time::ptime& time) {
    return TryDate([&] { return KVString(pt::to_iso_string(time)); }).value_or(KVString());
}

bool KVString::IsISODateTime(const KVString& text) {
    return TryDate([&] { return pt::from_iso_string(text.mString); }).has_value();
}

// An empty text and "not-a-date-time" (a stamp never set) give the current UTC time. A text that
// does not parse gives not_a_date_time rather than "now", so a damaged stamp is not passed off as
// a fresh one; KVStringDateTime::TryParseISODateTime lets a caller keep such a text as it is.
boost::posix_time::ptime KVString::ParseISODateTime(const KVString& text) {
    if (text.IsEmpty() || text.mString == "not-a-date-time") return pt::second_clock::universal_time();
    return TryDate([&] { return pt::from_iso_string(text.mString); })
        .value_or(pt::ptime(boost::date_time::not_a_date_time));
}

int KVString::DaysSince(const KVString& text, bool absolute) {
    std::optional<pt::ptime> then = TryDate([&] { return pt::time_from_string(text.mString); });
    if (!then) then = ParseISODateTime(text);
    if (then->is_special()) return 0;
    const pt::time_duration elapsed = pt::second_clock::local_time() - *then;
    const int days = static_cast<int>(elapsed.hours() / 24);
    if (elapsed.is_negative()) return absolute ? -days : 0;
    return days;
}

std::optional<boost::posix_time::ptime> KVStringDateTime::TryParseISODateTime(const KVString& text) {
    const std::string& stored = text.StdString();
    if (stored == "+infinity") return pt::ptime(boost::date_time::pos_infin);
    if (stored == "-infinity") return pt::ptime(boost::date_time::neg_infin);
    if (!HasStoredShape(stored)) return std::nullopt;
    // Digits in the right places may still name no such date (a 13th month), which the date's
    // own checks refuse. A stamp without a fraction, the form every note and revision writes, is
    // put together from its digits: the general parser costs many times as much.
    if (stored.size() == 15) {
        const std::string_view digits(stored);
        return TryDate([&] {
            const int year = TwoDigits(digits, 0) * 100 + TwoDigits(digits, 2);
            const boost::gregorian::date day(static_cast<unsigned short>(year),
                                             static_cast<unsigned short>(TwoDigits(digits, 4)),
                                             static_cast<unsigned short>(TwoDigits(digits, 6)));
            return pt::ptime(
                day, pt::time_duration(TwoDigits(digits, 9), TwoDigits(digits, 11), TwoDigits(digits, 13)));
        });
    }
    return TryDate([&] { return pt::from_iso_string(stored); });
}
