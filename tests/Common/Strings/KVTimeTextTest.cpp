// Tests of the stored text form of time stamps.
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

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
    const pt::ptime time = At(2026, 12, 30, 4, 15, 59) + pt::microseconds(123456);
    EXPECT_EQ(KVTimeText::FromString(KVTimeText::ToString(time)), time);
}

struct ValidCase {
    const char* text;
    bool valid;
};

TEST(KVTimeTextTest, OnlyTheStoredFormIsValid) {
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
        const pt::ptime before = pt::microsec_clock::universal_time();
        const pt::ptime read = KVTimeText::FromString(text);
        const pt::ptime after = pt::microsec_clock::universal_time();
        EXPECT_LE(before, read) << text;
        EXPECT_LE(read, after) << text;
    }
}

}  // namespace
