// Numbers, lengths and times of KVString as text and back, and shortening for display.
#include "Common/Strings/KVString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVStringDateTime.h"

namespace {

namespace pt = boost::posix_time;
namespace greg = boost::gregorian;

// Builds a time without any zone; whether it counts as UTC or local is decided by the flag a test
// passes along with it. Only real calendar dates may be passed, because the gregorian date
// constructor throws on a day such as February 30.
pt::ptime At(int year, int month, int day, int hours, int minutes, int seconds = 0) {
    return pt::ptime(greg::date(year, month, day), pt::time_duration(hours, minutes, seconds));
}

// ---- numbers to text ---------------------------------------------------------------------------------

TEST(KVStringFormatTest, FromNumbers) {
    EXPECT_EQ(KVString::FromInt(0), "0");
    EXPECT_EQ(KVString::FromInt(INT_MIN), "-2147483648");
    EXPECT_EQ(KVString::FromLong(123456789012L), "123456789012");
    // An empty format selects six decimals, the same text "%f" would give.
    EXPECT_EQ(KVString::FromFloat(1.5f, KVString()), "1.500000");
    EXPECT_EQ(KVString::FromFloat(1.5f, KVString("%0.3f")), "1.500");
    // 2.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 2.2. The
    // width of 5 pads two blanks in front, and "%%" prints one percent sign without taking an
    // argument.
    EXPECT_EQ(KVString::FromFloat(2.25f, KVString("%5.1f%%")), "  2.2%");
    EXPECT_EQ(KVString::FromFloat(-0.5f, KVString("%g pages")), "-0.5 pages");
    EXPECT_EQ(KVString::FormatPointsAsInches(72), "1.00");
    EXPECT_EQ(KVString::FormatPointsAsInches(-36), "-0.50");
    // 72 points make an inch, so 100 / 72 = 1.388..., shown as 1.39.
    EXPECT_EQ(KVString::FormatPointsAsInches(100), "1.39");
}

// Before: any caller format went to printf with one double, so "%s" read a pointer that was not there.
TEST(KVStringFormatTest, FromFloatRefusesFormatsThatDoNotTakeOneDouble) {
    // Each text breaks the rule of exactly one double in its own way: another type, two values, no
    // value, an extra int for the width ("%*f"), a long double, or a conversion that is never
    // finished.
    for (const char* format : {"%s", "%d", "%f %f", "no conversion", "%*f", "%Lf", "%"}) {
        EXPECT_THROW(KVString::FromFloat(1.0f, KVString(format)), KVAssert) << format;
    }
}

TEST(KVStringFormatTest, FormatCutsAt999BytesOnACharacterBoundary) {
    EXPECT_EQ(KVString::Format("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(KVString::Format("%s", std::string(1500, 'a').c_str()).GetLength(), 999);
    std::string accents;
    for (int i = 0; i < 600; ++i) accents += "\xC3\xA9";  // 1200 bytes of two-byte characters
    // Byte 999 would be the first half of the 500th character, so the cut moves back to 998 bytes,
    // which are 499 whole characters.
    const KVString cut = KVString::Format("%s", accents.c_str());
    EXPECT_EQ(cut.GetLength(), 998);
    EXPECT_EQ(cut.GetUnicodeLength(), 499);
}

// An empty result counts as nothing formatted, so SetFormatted cannot be used to clear a text.
TEST(KVStringFormatTest, SetFormattedKeepsTheOldTextWhenNothingIsFormatted) {
    KVString text("old");
    text.SetFormatted("%s", "");
    EXPECT_EQ(text, "old");
    text.SetFormatted("%d pages", 3);
    EXPECT_EQ(text, "3 pages");
}

// ---- text to numbers ---------------------------------------------------------------------------------

struct IntCase {
    const char* text;
    // The value -1 stands both for a text without a number and for the text "-1"; a caller of
    // ToInt cannot tell them apart. ToLong answers 0 where no number is found.
    int toInt;
    long toLong;
};

TEST(KVStringFormatTest, ToIntAndToLong) {
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // does not fit, so "3.9" gives 3. A blank between sign and digit, as in "- 4", leaves no
    // number. Eleven nines exceed an int and are held at INT_MAX, while a 64-bit long keeps them
    // whole.
    const IntCase cases[] = {
        {"abc", -1, 0},     {"12abc", 12, 12}, {"  -7", -7, -7},
        {"+5", 5, 5},       {"", -1, 0},       {"-1", -1, -1},
        {"3.9", 3, 3},      {"- 4", -1, 0},    {"99999999999", INT_MAX, 99999999999L},
        {"\t\n42", 42, 42},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(KVString(c.text).ToInt(), c.toInt) << c.text;
        EXPECT_EQ(KVString(c.text).ToLong(), c.toLong) << c.text;
    }
}

struct FloatCase {
    const char* text;
    float value;
};

TEST(KVStringFormatTest, ToFloat) {
    // The longest valid start of the text counts: " 2.5e1x" skips the blank, takes the exponent
    // and ignores the x, giving 25. A comma is no decimal separator, so "1,5" stops at 1, and two
    // signs in a row give 0.
    const FloatCase cases[] = {
        {"1.5", 1.5f},    {"abc", 0.0f}, {" 2.5e1x", 25.0f}, {"1,5", 1.0f},
        {"-.25", -0.25f}, {"", 0.0f},    {"+-1", 0.0f},
    };
    for (const FloatCase& c : cases) EXPECT_FLOAT_EQ(KVString(c.text).ToFloat(), c.value) << c.text;
}

struct RoundCase {
    const char* text;
    int places;
    double value;
};

// Before: 0.5 was added and the result truncated toward zero, so negative values rounded wrongly
// (-1.26 to one place gave -1.2).
TEST(KVStringFormatTest, ToRoundedFloatRoundsHalvesAwayFromZeroOnBothSides) {
    // 1.25 and 2.5 are exact in binary, so they are true halves and show the direction of
    // rounding. Negative places round to the left of the point: 1234.5 to -2 places is 12.345
    // hundreds, hence 1200. The comparison treats -0.0 and 0.0 as equal, so the row for -0.04 does
    // not pin the sign of the zero.
    const RoundCase cases[] = {
        {"1.25", 1, 1.3},   {"-1.25", 1, -1.3},     {"-1.26", 1, -1.3}, {"-1.24", 1, -1.2},
        {"2.5", 0, 3.0},    {"-2.5", 0, -3.0},      {"abc", 2, 0.0},    {"3.14159", 2, 3.14},
        {"-0.04", 1, -0.0}, {"1234.5", -2, 1200.0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_DOUBLE_EQ(KVString(c.text).ToRoundedFloat(c.places), c.value) << c.text << " to " << c.places;
    }
}

struct UInt16Case {
    const char* text;
    unsigned short value;
};

TEST(KVStringFormatTest, ToUInt16TakesTheWholeTextOrTheDefault) {
    // 77 is not the numeric value of any text in the table, so a result of 77 can only be the
    // fallback.
    constexpr unsigned short kDefault = 77;
    // Stricter than ToInt: a blank on either side or one trailing letter rejects the whole text
    // instead of ending the number. A sign is allowed as long as the value stays within 0 to
    // 65535, which is why "-0" passes and "-5" does not.
    const UInt16Case cases[] = {
        {"65535", 65535},  {"65536", kDefault}, {"-5", kDefault},  {"12 ", kDefault},
        {" 12", kDefault}, {"+12", 12},         {"0", 0},          {"-0", 0},
        {"", kDefault},    {"abc", kDefault},   {"12a", kDefault}, {"99999999999999", kDefault},
        {"+", kDefault},
    };
    for (const UInt16Case& c : cases) EXPECT_EQ(KVString(c.text).ToUInt16(kDefault), c.value) << c.text;
}

struct PointsCase {
    const char* text;
    bool parsed;
    unsigned points;
};

TEST(KVStringFormatTest, ParsePointsReadsInchesByDefault) {
    // A value no case produces, used to show that a failed parse leaves the caller's variable as
    // it was.
    constexpr unsigned kUntouched = 12345;
    // A bare number is in inches, at 72 points each, and the result is rounded to the nearest
    // point: 1 cm is 28.35 points and gives 28. The two small values sit on either side of half a
    // point: 0.00694 * 72 = 0.49968 gives 0, and 0.00695 * 72 = 0.5004 gives 1.
    const PointsCase cases[] = {
        {"1", true, 72},
        {"0.5", true, 36},
        {"2.54 cm", true, 72},
        {"1 cm", true, 28},
        {"0.5 in", true, 36},
        {"10 pt", true, 10},
        {"0.00694", true, 0},
        {"0.00695", true, 1},
        {"abc", false, kUntouched},
        {"3 ft", false, kUntouched},
        {"-1", false, kUntouched},  // no negative point count
    };
    for (const PointsCase& c : cases) {
        // Set anew for every case, so a rejected text cannot pass or fail on the result of the row
        // before it.
        unsigned points = kUntouched;
        EXPECT_EQ(KVString(c.text).ParsePoints(points), c.parsed) << c.text;
        EXPECT_EQ(points, c.points) << c.text;
    }
}

// Numbers never follow the process locale: a comma-decimal locale changes nothing.
TEST(KVStringFormatTest, NumbersIgnoreTheProcessLocale) {
    // A null locale only asks for the current setting. The answer is copied because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The same locale is spelled differently from system to system, so several names are tried. A
    // name that is not installed makes setlocale return null and change nothing.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                  "nl_NL.UTF-8", "de_DE",      "fr_FR"};
    const char* installed = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name)) {
            installed = name;
            break;
        }
    }
    // Skipping here needs no restore, since no attempt changed the locale.
    if (!installed) GTEST_SKIP() << "no locale with a comma as decimal separator is installed";
    EXPECT_EQ(KVString::FromFloat(1.5f, KVString()), "1.500000") << installed;
    EXPECT_EQ(KVString::Format("%.1f", 2.5), "2.5");
    EXPECT_EQ(KVString::FormatPointsAsInches(36), "0.50");
    // A parser that followed the locale would stop at the point and give 1.
    EXPECT_FLOAT_EQ(KVString("1.5").ToFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(KVString("1.25").ToRoundedFloat(1), 1.3);
    unsigned points = 0;
    EXPECT_TRUE(KVString("0.5").ParsePoints(points));
    EXPECT_EQ(points, 36u);
    // The locale belongs to the whole process, so it must be put back for the tests that run
    // later. The checks above are EXPECT, not ASSERT, so a failing one still reaches this line.
    std::setlocale(LC_ALL, previous.c_str());
}

// ---- display shortening --------------------------------------------------------------------------

struct TruncateCase {
    const char* text;
    // Counted in UTF-16 units, not bytes, with the three dots included.
    int maxLength;
    bool middle;
    const char* result;
};

TEST(KVStringFormatTest, TruncateCases) {
    // Cutting in the middle gives the tail one character more than the head: a maximum of 10
    // leaves 3 + 4 around the dots, and 9 leaves 2 + 3, eight in all. With a maximum of 1 or 2 the
    // dots still appear whole, so the result can be longer than the maximum.
    const TruncateCase cases[] = {
        {"abcdefghijkl", 10, false, "abcdefg..."},
        {"abcdefghijkl", 10, true, "abc...ijkl"},
        {"abcdefghijkl", 9, true, "ab...jkl"},  // odd maximum: one shorter
        {"abcdefghijkl", 12, false, "abcdefghijkl"},
        {"abcdefghijkl", 2, false, "..."},
        {"abcdefghijkl", 1, true, "..."},
        {"", 0, false, ""},
    };
    for (const TruncateCase& c : cases) {
        EXPECT_EQ(KVString(c.text).Truncate(c.maxLength, c.middle), c.result)
            << c.text << " to " << c.maxLength << (c.middle ? " (middle)" : "");
    }
}

// Before: the head and tail were cut at byte positions, which split UTF-8 sequences.
TEST(KVStringFormatTest, TruncateCutsAtCharacterBoundaries) {
    const std::string e = "\xC3\xA9";              // one unit, two bytes
    const std::string smile = "\xF0\x9F\x98\x80";  // two units (a surrogate pair), four bytes
    std::string accents;
    for (int i = 0; i < 12; ++i) accents += e;
    struct Case {
        std::string text;
        int maxLength;
        bool middle;
        std::string result;
    };
    // Seven of the twelve accents fit beside the dots although they take 14 bytes, which shows
    // that units are counted. In the second case three units remain after the dots: a, b and half
    // of the pair. In the third the four-unit tail would begin with the pair's second half, so
    // only xyz is kept.
    const Case cases[] = {
        {accents, 10, false, e + e + e + e + e + e + e + "..."},
        {"ab" + smile + "cdefghij", 6, false, "ab..."},       // the pair would be cut: left out whole
        {"abcdefgh" + smile + "xyz", 10, true, "abc...xyz"},  // the tail would start inside the pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KVString(c.text).Truncate(c.maxLength, c.middle), c.result) << c.result;
    }
}

// ---- dates and times ----------------------------------------------------------------------------------

struct DateCase {
    pt::ptime time;
    const char* readable;
};

TEST(KVStringFormatTest, FormatDateTimeOnA12HourClock) {
    // The hour after midnight is written 00, not 12, while noon is 12 PM. Seconds and fractions
    // are dropped, not rounded: 11:59:59 stays 11:59. A time that is not a date-time gives an
    // empty text.
    const DateCase cases[] = {
        {At(2026, 12, 8, 0, 30), "Dec 08, 2026 00:30 AM"},
        {At(2026, 12, 8, 12, 5), "Dec 08, 2026 12:05 PM"},
        {At(2026, 12, 8, 13, 5), "Dec 08, 2026 01:05 PM"},
        {At(2026, 1, 31, 11, 59, 59), "Jan 31, 2026 11:59 AM"},
        {At(1999, 7, 4, 23, 0), "Jul 04, 1999 11:00 PM"},
        {pt::ptime(At(2026, 12, 8, 13, 5) + pt::microseconds(250)), "Dec 08, 2026 01:05 PM"},
        {pt::ptime(boost::date_time::not_a_date_time), ""},
    };
    for (const DateCase& c : cases) EXPECT_EQ(KVString::FormatDateTime(c.time, false), c.readable);
}

// Sets TZ for the test's length and restores it.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv("TZ")) mOld = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope() {
        // An empty mOld stands for a variable that was not set, so it is removed again rather than
        // set. The tzset call that follows makes the C library take up the restored zone.
        if (mOld.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", mOld.c_str(), 1);
        ::tzset();
    }

private:
    std::string mOld;
};

TEST(KVStringFormatTest, FormatDateTimeConvertsToLocalTimeFrom1970On) {
    // In this notation the sign is what must be added to local time to reach UTC, so -2 means
    // UTC+2 and 13:05 becomes 15:05.
    TimeZoneScope zone("XYZ-2");  // two hours east of UTC, no daylight saving
    EXPECT_EQ(KVString::FormatDateTime(At(2026, 12, 8, 13, 5), true), "Dec 08, 2026 03:05 PM");
    // Crossing midnight moves the date as well as the hour.
    EXPECT_EQ(KVString::FormatDateTime(At(2026, 12, 8, 23, 5), true), "Dec 09, 2026 01:05 AM");
    // Only the conversion to local time refuses times before 1970; the same time without
    // conversion is formatted as usual.
    EXPECT_EQ(KVString::FormatDateTime(At(1969, 12, 31, 12, 0), true), "");
    EXPECT_EQ(KVString::FormatDateTime(At(1969, 12, 31, 12, 0), false), "Dec 31, 1969 12:00 PM");
}

TEST(KVStringFormatTest, FormatSimpleDateTimeReadsTheDelimitedForm) {
    EXPECT_EQ(KVString::FormatSimpleDateTime(KVString("2026-12-08 13:05:00"), false),
              "Dec 08, 2026 01:05 PM");
    // The compact stored form is not accepted here, though it names the same moment; it gives the
    // empty text just as an empty input does.
    EXPECT_EQ(KVString::FormatSimpleDateTime(KVString("20261208T130500"), false), "");
    EXPECT_EQ(KVString::FormatSimpleDateTime(KVString(""), false), "");
}

TEST(KVStringFormatTest, StoredFormRoundTrips) {
    EXPECT_EQ(KVString::ToISODateTime(At(2026, 12, 8, 13, 5)), "20261208T130500");
    const pt::ptime fractional = At(2026, 12, 8, 13, 5) + pt::milliseconds(250);
    // The fraction is written only when it is not zero, and then with six digits, so 250
    // milliseconds become .250000.
    EXPECT_EQ(KVString::ToISODateTime(fractional), "20261208T130500.250000");
    EXPECT_EQ(KVString::ParseISODateTime(KVString("20261208T130500.250000")), fractional);
    EXPECT_EQ(KVString::ToISODateTime(pt::ptime(boost::date_time::not_a_date_time)), "not-a-date-time");
    EXPECT_EQ(KVString::ToISODateTime(pt::ptime(boost::date_time::pos_infin)), "+infinity");
    EXPECT_TRUE(KVString::IsISODateTime(KVString("20261208T130500")));
    EXPECT_FALSE(KVString::IsISODateTime(KVString("2026-12-08 13:05:00")));
    EXPECT_FALSE(KVString::IsISODateTime(KVString("garbage")));
    EXPECT_FALSE(KVString::IsISODateTime(KVString("20261308T130500")));
}

TEST(KVStringFormatTest, ParseISODateTimeFallsBackToNowForAStampNeverSet) {
    for (const char* text : {"", "not-a-date-time"}) {
        // The parsed time is held between two clock readings, so the check still passes when a
        // second ends during the call. Both readings are UTC; a fallback to local time would fail
        // wherever the two differ.
        const pt::ptime before = pt::second_clock::universal_time();
        const pt::ptime parsed = KVString::ParseISODateTime(KVString(text));
        const pt::ptime after = pt::second_clock::universal_time();
        EXPECT_LE(before, parsed) << text;
        EXPECT_LE(parsed, after) << text;
    }
    EXPECT_EQ(KVString::ParseISODateTime(KVString("20261208T130500")), At(2026, 12, 8, 13, 5));
}

// Before: a damaged stamp silently became the current time and was saved back as such.
TEST(KVStringFormatTest, ParseISODateTimeReportsADamagedStampAsNotADateTime) {
    // Unlike the empty text and "not-a-date-time", which mean a stamp never set, these hold
    // something unreadable and must not turn into the current time.
    for (const char* text : {"garbage", "20261308T130500", "2026-12-08 13:05:00"}) {
        EXPECT_TRUE(KVString::ParseISODateTime(KVString(text)).is_not_a_date_time()) << text;
    }
}

struct TryParseCase {
    const char* text;
    std::optional<pt::ptime> time;
};

// A stamp that is not exactly in the stored form is reported (std::nullopt) so that the caller
// can keep the text instead of writing "now" over it.
TEST(KVStringFormatTest, TryParseISODateTimeTellsMalformedStampsApart) {
    // The digits after the point are a decimal fraction: .5 is 500 milliseconds, not 5 of the
    // smallest unit. An infinite time counts as a valid stamp, but "not-a-date-time" is reported
    // like a malformed one, so this function never falls back to now.
    const TryParseCase cases[] = {
        {"20261208T130500", At(2026, 12, 8, 13, 5)},
        {"20261208T130500.5", At(2026, 12, 8, 13, 5) + pt::milliseconds(500)},
        {"+infinity", pt::ptime(boost::date_time::pos_infin)},
        {"", std::nullopt},
        {"not-a-date-time", std::nullopt},
        {"garbage", std::nullopt},
        {"20261308T130500", std::nullopt},   // no 13th month
        {"20261208T130500x", std::nullopt},  // trailing bytes
        {"20261208T250000", std::nullopt},   // no 25th hour
        {"20261208T1305", std::nullopt},
        {"20261208", std::nullopt},
    };
    for (const TryParseCase& c : cases) {
        EXPECT_EQ(KVStringDateTime::TryParseISODateTime(KVString(c.text)), c.time) << c.text;
    }
}

TEST(KVStringFormatTest, DaysSinceCountsWholeDaysToNow) {
    const pt::ptime now = pt::second_clock::local_time();
    // The extra hour keeps the count steady while the test runs. A future time of exactly 2 days
    // would be a little less than 2 by the time of the call and count as 1.
    const pt::ptime past = now - pt::hours(3 * 24 + 1);
    const pt::ptime future = now + pt::hours(2 * 24 + 1);
    EXPECT_EQ(KVString::DaysSince(KVString(pt::to_simple_string(past)), false), 3);
    EXPECT_EQ(KVString::DaysSince(KVString(pt::to_iso_string(past)), false), 3);
    // With false, a time still to come counts as 0 days; with true, the same text gives its
    // distance from now as a positive number.
    EXPECT_EQ(KVString::DaysSince(KVString(pt::to_simple_string(future)), false), 0);
    EXPECT_EQ(KVString::DaysSince(KVString(pt::to_simple_string(future)), true), 2);
    // An infinite time has no number of days, so it gives 0 even where future times are counted.
    EXPECT_EQ(KVString::DaysSince(KVString("+infinity"), true), 0);
}

// Damaged texts of every kind the date layer rejects (no such month or day, numbers out of range,
// digits that do not convert, stray separators) give the fallbacks; nothing reaches the caller.
TEST(KVStringFormatTest, DamagedDateTextsGiveTheFallbacks) {
    // Every text goes through four readers, each with its own fallback: empty text, false,
    // not-a-date-time and 0. None of them is empty, since ParseISODateTime would answer an empty
    // text with the current time. An exception escaping from any reader would fail the test.
    for (const char* text : {"x", "2026-13-08 13:05:00", "2026-02-30 10:00:00", "2026-12-08 13:05:xx",
                             "99999-01-01 00:00:00", "2026-12-08 13:05:00.abc", "--", "2026-12-08",
                             "20261208T1305xx", "99999999T999999", "2026-1x-08 13:05"}) {
        EXPECT_EQ(KVString::FormatSimpleDateTime(KVString(text), false), "") << text;
        EXPECT_FALSE(KVString::IsISODateTime(KVString(text))) << text;
        EXPECT_TRUE(KVString::ParseISODateTime(KVString(text)).is_not_a_date_time()) << text;
        EXPECT_EQ(KVString::DaysSince(KVString(text), false), 0) << text;
    }
}

}  // namespace
