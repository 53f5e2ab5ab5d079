// Tests of the stored text form of time stamps.
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "Common/Strings/KVTimeText.h"

namespace pt = boost::posix_time;

namespace {

pt::ptime At(int year, int month, int day, int hour, int minute, int second) {
    return pt::ptime(boost::gregorian::date(year, month, day), pt::time_duration(hour, minute, second));
}

struct ToStringCase {
    pt::ptime time;
    const char* text;
};

TEST(KVTimeTextTest, TimesAreWrittenWithMicrosecondsOnlyWhenThereAreAny) {
    // A fraction is written as six digits padded with zeros, so 7 microseconds give ".000007", and
    // a whole second gets no point at all. The three special values have texts of their own, and
    // the date "none" is written out rather than refused.
    const ToStringCase cases[] = {
        {At(2026, 12, 8, 13, 5, 0), "20261208T130500"},
        {At(2026, 1, 2, 3, 4, 5) + pt::microseconds(250000), "20260102T030405.250000"},
        {At(2026, 1, 2, 3, 4, 5) + pt::microseconds(7), "20260102T030405.000007"},
        {pt::ptime(boost::date_time::not_a_date_time), "not-a-date-time"},
        {pt::ptime(boost::date_time::pos_infin), "+infinity"},
        {pt::ptime(boost::date_time::neg_infin), "-infinity"},
    };
    for (const ToStringCase& c : cases) EXPECT_EQ(KVTimeText::ToString(c.time), c.text) << c.text;
}

TEST(KVTimeTextTest, AWrittenTimeReadsBackAsItself) {
    // 123456 fills all six places of the fraction with different digits, so a dropped, rounded or
    // swapped digit breaks the equality.
    const pt::ptime time = At(2026, 12, 30, 4, 15, 59) + pt::microseconds(123456);
    EXPECT_EQ(KVTimeText::FromString(KVTimeText::ToString(time)), time);
}

struct ValidCase {
    const char* text;
    bool valid;
};

TEST(KVTimeTextTest, OnlyTheStoredFormIsValid) {
    // Valid is narrower than what ToString can write: both infinities pass, but "not-a-date-time"
    // does not. "20261308T130500" has the right shape and fails on month 13 alone.
    const ValidCase cases[] = {
        {"20261208T130500", true},
        {"20261208T130500.250000", true},
        {"+infinity", true},
        {"-infinity", true},
        {"", false},
        {"not-a-date-time", false},
        {"garbage", false},
        {"20261308T130500", false},
        {"2026-12-08 13:05:00", false},
    };
    for (const ValidCase& c : cases) EXPECT_EQ(KVTimeText::IsValid(c.text), c.valid) << c.text;
}

TEST(KVTimeTextTest, ATextThatIsNoTimeReadsAsNow) {
    for (const char* text : {"", "not-a-date-time", "garbage", "20261308T130500"}) {
        // The exact "now" cannot be known, so the clock is read on both sides of the call and the
        // result must lie between. The bounds are inclusive because two readings can fall in the
        // same microsecond. Both are UTC; a local time would miss the window wherever the zone has
        // an offset.
        const pt::ptime before = pt::microsec_clock::universal_time();
        const pt::ptime read = KVTimeText::FromString(text);
        const pt::ptime after = pt::microsec_clock::universal_time();
        EXPECT_LE(before, read) << text;
        EXPECT_LE(read, after) << text;
    }
}

// The general parser's answer for a text of the stored shape: nullopt where it refuses the date.
std::optional<pt::ptime> ParsedByBoost(const std::string& text) {
    // Boost's errors for a bad year, month or day derive from std::out_of_range, which is a
    // logic_error. An exception outside the two caught families leaves the function and fails the
    // test.
    try {
        return pt::from_iso_string(text);
    } catch (const std::logic_error&) {
    } catch (const std::runtime_error&) {
    }
    return std::nullopt;
}

// Stamps of the stored shape with digits anywhere in their ranges and past them (years before
// the calendar's first, months and days that do not exist, the 29th of February of every kind of
// year): each reads as the general parser reads it.
TEST(KVTimeTextTest, AStampReadsAsTheGeneralParserReadsIt) {
    std::mt19937 random(20270103);
    const int years[] = {0, 1399, 1400, 1900, 2000, 2023, 2024, 2100, 9999};
    for (int n = 0; n < 4000; ++n) {
        // Months run from 0 to 13 and days from 0 to 32, so both ends go one step or more outside
        // the calendar. When n is a multiple of 15, a listed year meets day 29; if the month comes
        // out as 2, that tries the leap rule on years such as 1900 and 2000.
        const int year = n % 3 == 0 ? years[random() % std::size(years)] : static_cast<int>(random() % 10000);
        const int month = static_cast<int>(random() % 14);
        const int day = n % 5 == 0 ? 29 : static_cast<int>(random() % 33);
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", year, month, day,
                      static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                      static_cast<int>(random() % 60));
        const std::optional<pt::ptime> expected = ParsedByBoost(text);
        const std::optional<pt::ptime> read = KVTimeText::TryFromString(text);
        // This has to be an ASSERT: after a mismatch the next lines would dereference an empty
        // optional.
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(*read, *expected) << text;
        }
    }
    // Two empty optionals compare equal, so the refused dates, 29 February 2023 and 31 April, pass
    // only when both parsers refuse them.
    for (const char* text : {"20240229T235959", "20230229T000000", "20261231T235959", "20260431T120000"})
        EXPECT_EQ(KVTimeText::TryFromString(text), ParsedByBoost(text)) << text;
}

}  // namespace
