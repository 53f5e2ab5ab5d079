/*
 * Tests the free-standing text helpers: cutting up character names and file names, grouping
 * digits, dates and locales, font descriptions, dotted numbers and the check on the number of
 * backups. Functions that depend on their arguments alone are run over tables of cases. The rest
 * read state shared by the process, namely environment variables, the string manager and the alert
 * presenter. Those tests put their own state in place for a limited scope, and a new test should
 * do the same so that the order of tests does not matter.
 */
#include "Common/Strings/KVStringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Strings/kv_string.h"
#include "Common/UI/KVDialogUtils.h"
#include "tests/support/KVScopedEnvironment.h"

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the case in
// its output, so it has to stay in the same namespace as TextCase.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class KVStringUtilsStrip : public ::testing::TestWithParam<TextCase> {};
TEST_P(KVStringUtilsStrip, Strip) {
    EXPECT_EQ(GetParam().expected, KVStringUtils::StripParentheses(GetParam().input));
}
// The name is cut at its first parenthesis, so both groups go from "ANNA (O.S.) (CONT'D)" and
// nothing is left of "(V.O.) JOHN". Tabs, carriage returns and spaces around the rest are trimmed,
// but line feeds stay.
INSTANTIATE_TEST_SUITE_P(Names, KVStringUtilsStrip,
                         ::testing::Values(TextCase{"JOHN (V.O.)", "JOHN"}, TextCase{"(V.O.) JOHN", ""},
                                           TextCase{" \t\rMARY \r\t", "MARY"},
                                           TextCase{"\nMARY\n", "\nMARY\n"},
                                           TextCase{"  ANNA (O.S.) (CONT'D)", "ANNA"}, TextCase{"", ""},
                                           TextCase{"ÉLODIE (V.O.)", "ÉLODIE"}));

class KVStringUtilsParenthetical : public ::testing::TestWithParam<TextCase> {};
TEST_P(KVStringUtilsParenthetical, Extension) {
    EXPECT_EQ(GetParam().expected, KVStringUtils::GetParenthetical(GetParam().input));
}
// The last parenthesis counts here, not the first. One that is never closed gives everything up to
// the end, its line feed included, and a lone "(" is returned as it is.
INSTANTIATE_TEST_SUITE_P(Names, KVStringUtilsParenthetical,
                         ::testing::Values(TextCase{"ANNA (O.S.) (CONT'D) ", "(CONT'D)"},
                                           TextCase{"JOHN (V.O.)", "(V.O.)"}, TextCase{"JOHN", ""},
                                           TextCase{"JOHN (V.O.\n", "(V.O.\n"}, TextCase{"(", "("}));

class KVStringUtilsAfterLastDot : public ::testing::TestWithParam<TextCase> {};
TEST_P(KVStringUtilsAfterLastDot, Tail) {
    EXPECT_EQ(GetParam().expected, KVStringUtils::GetTextAfterLastDot(GetParam().input));
}
// No dot and a dot at the very end both give the empty string, so a caller cannot tell them apart
// from the result.
INSTANTIATE_TEST_SUITE_P(Names, KVStringUtilsAfterLastDot,
                         ::testing::Values(TextCase{"script.draft.kvx", "kvx"}, TextCase{"script.", ""},
                                           TextCase{".profile", "profile"}, TextCase{"script", ""},
                                           TextCase{"", ""}));

struct GroupingCase {
    int value;
    std::string separator;
    std::string expected;
};

void PrintTo(const GroupingCase& c, std::ostream* os) {
    *os << c.value << " '" << c.separator << "'";
}

class KVStringUtilsGrouping : public ::testing::TestWithParam<GroupingCase> {};
TEST_P(KVStringUtilsGrouping, Group) {
    EXPECT_EQ(GetParam().expected,
              KVStringUtils::FormatWithThousandsSeparator(GetParam().value, GetParam().separator));
}
// Groups of three are counted from the right, so 1234567 splits into 1, 234 and 567. The sign is
// not a digit: -100 has three digits and gets no separator. INT_MIN is listed because its positive
// value does not fit an int, so plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, KVStringUtilsGrouping,
    ::testing::Values(GroupingCase{0, ",", "0"}, GroupingCase{999, ",", "999"},
                      GroupingCase{1000, ",", "1,000"}, GroupingCase{123456, ",", "123,456"},
                      GroupingCase{1234567, ".", "1.234.567"}, GroupingCase{2147483647, ",", "2,147,483,647"},
                      GroupingCase{1000, "", "1000"},
                      GroupingCase{1234567, "\u202F", "1\u202F234\u202F567"},  // several bytes, kept whole
                      GroupingCase{-100, ",", "-100"},                         // no separator after the sign
                      GroupingCase{-1000, ",", "-1,000"}, GroupingCase{INT_MIN, ",", "-2,147,483,648"}));

TEST(KVStringUtilsLocale, SeparatorComesFromTheLocaleData) {
    EXPECT_EQ(",", KVStringUtils::GetThousandsSeparatorForLocale("en_US.UTF-8"));
    EXPECT_EQ(".", KVStringUtils::GetThousandsSeparatorForLocale("de_DE.UTF-8"));
    // The C and POSIX locales do not group digits, and an empty name is treated alike; the empty
    // separator leaves numbers ungrouped.
    EXPECT_EQ("", KVStringUtils::GetThousandsSeparatorForLocale("C"));
    EXPECT_EQ("", KVStringUtils::GetThousandsSeparatorForLocale("POSIX"));
    EXPECT_EQ("", KVStringUtils::GetThousandsSeparatorForLocale(""));
}

TEST(KVStringUtilsLocale, UserLocaleIsTakenFromTheEnvironment) {
    {
        // The inner block ends this setting before the next one for the same variable is made.
        const kvtest::ScopedEnvironment locale("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ("de_DE.UTF-8", KVStringUtils::GetUserLocaleName());
        // Without a separator argument the user's locale supplies it, so the same call gives
        // different text once LC_ALL changes.
        EXPECT_EQ("1.234.567", KVStringUtils::FormatWithThousandsSeparator(1234567));
    }
    const kvtest::ScopedEnvironment locale("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ("1,000", KVStringUtils::FormatWithThousandsSeparator(1000));
    EXPECT_EQ("999", KVStringUtils::FormatWithThousandsSeparator(999));
}

TEST(KVStringUtilsLocale, PlainCLocaleFallsBackToTheApplicationLocale) {
    const kvtest::ScopedEnvironment locale("LC_ALL", "C");
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    std::string list = "##Additional Strings\n";
    // The 422 filler entries, x0 to x421, put the locale name at index 422, counted from 0. The
    // test depends on that position, so adding or removing a filler breaks it.
    for (int i = 0; i < 422; ++i) list.append("x").append(std::to_string(i)).append("\n");
    list += "de_DE.UTF-8\n";
    strings.LoadStringText(list);
    // The list is a local object, so the former override is put back below before it goes away.
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&strings);
    EXPECT_EQ("de_DE.UTF-8", KVStringUtils::GetUserLocaleName());
    EXPECT_EQ(".", KVStringUtils::GetThousandsSeparator());
    KVStringResourceMgr::SetOverride(previous);
}

TEST(KVStringUtilsDate, ShortDateFollowsTheLocale) {
    const kvtest::ScopedEnvironment zone("TZ", "UTC");  // the date is shown in local time
    const double noonUTC = 1797681600000.0;             // 2026-12-19 12:00 UTC
    EXPECT_EQ("12/19/26", KVStringUtils::FormatShortDate(noonUTC, "en_US.UTF-8"));
    EXPECT_EQ("19.12.26", KVStringUtils::FormatShortDate(noonUTC, "de_DE"));
    // The plain C locale gives the same form as en_US.
    EXPECT_EQ("12/19/26", KVStringUtils::FormatShortDate(noonUTC, "C"));
    // Today's date cannot be written into the test, so it is merely required to be there.
    EXPECT_FALSE(KVStringUtils::GetShortDate().empty());
}

// Today's date is kept for its minute, but never across a change of the user's locale.
TEST(KVStringUtilsDate, TodayFollowsALocaleChangedWithinTheMinute) {
    // The list goes back to the first locale at its end, so a date kept from either earlier step
    // would show the wrong separator.
    const struct {
        const char* locale;
        char separator;
    } cases[] = {{"en_US.UTF-8", '/'}, {"de_DE.UTF-8", '.'}, {"en_US.UTF-8", '/'}};
    for (const auto& c : cases) {
        // Made anew in each round, so LC_ALL is set for one case at a time.
        const kvtest::ScopedEnvironment locale("LC_ALL", c.locale);
        EXPECT_NE(std::string::npos, KVStringUtils::GetShortDate().find(c.separator)) << c.locale;
    }
}

// Each style bit is captioned with its own "Core" text, in the fixed caption order.
TEST(KVStringUtilsFont, DescriptionNamesStylesInCaptionOrder) {
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    std::string list = "##Core\n";
    // Each entry is named after its own index, so the description shows directly which entries
    // were looked up and in which order.
    for (int i = 0; i <= 12; ++i) list.append("S").append(std::to_string(i)).append("\n");
    strings.LoadStringText(list);
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&strings);

    KVFontSpec font;
    font.SetName("Courier Korvel");
    font.SetSize(12);
    EXPECT_EQ("Courier Korvel 12", KVStringUtils::GetFontDescription(font));
    // Twelve bits are set and twelve captions are expected. They do not come in the order of their
    // index: S8 and S7 stand before S4.
    font.SetStyle(0x1 | 0x2 | 0x4 | 0x80 | 0x100 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x8000 | 0x10000 |
                  0x20000);
    EXPECT_EQ("Courier Korvel 12, S1, S2, S3, S8, S7, S4, S5, S6, S11, S12, S9, S10",
              KVStringUtils::GetFontDescription(font));
    // SetStyle replaces the earlier bits, so just two captions remain, and the bit without one
    // leaves no empty place or extra comma.
    font.SetStyle(0x40 | 0x8000 | 0x2);  // 0x40 has no caption
    EXPECT_EQ("Courier Korvel 12, S2, S8", KVStringUtils::GetFontDescription(font));

    KVStringResourceMgr::SetOverride(previous);
}

struct OrderCase {
    const char* a;
    const char* b;
    bool aLess;
    bool bLess;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << '"' << c.a << "\" \"" << c.b << '"';
}

class KVStringUtilsDottedOrder : public ::testing::TestWithParam<OrderCase> {};
TEST_P(KVStringUtilsDottedOrder, Order) {
    // Each pair is asked both ways round, so false twice means that the two count as equal.
    EXPECT_EQ(GetParam().aLess, KVStringUtils::DottedNumberLess(GetParam().a, GetParam().b));
    EXPECT_EQ(GetParam().bLess, KVStringUtils::DottedNumberLess(GetParam().b, GetParam().a));
}
// Parts are compared as numbers, which puts 1.2 before 1.10. When one text runs out and the parts
// so far are equal, neither is less, so "1.2" and "1.2.1" tie and so does the empty text with "1".
// A part that is no number sorts below 1, and one too large for an integer must still come out
// greater.
INSTANTIATE_TEST_SUITE_P(Versions, KVStringUtilsDottedOrder,
                         ::testing::Values(OrderCase{"1.2", "1.10", true, false},
                                           OrderCase{"1.2", "1.2", false, false},
                                           OrderCase{"1.2", "1.2.1", false, false},
                                           OrderCase{"", "1", false, false}, OrderCase{"", "", false, false},
                                           OrderCase{"2", "10", true, false},
                                           OrderCase{"x.1", "1.0", true, false},
                                           OrderCase{"99999999999999999999999", "1", false, true}));

TEST(KVStringUtilsDotted, GreatestBelowSortsTheList) {
    std::vector<std::string> list = {"1.0", "2.0", "1.5"};
    // The list is taken by reference and left sorted, which the next line checks, so callers must
    // not rely on their own order afterwards.
    EXPECT_EQ("1.5", KVStringUtils::FindGreatestDottedNumberBelow(list, "1.9"));
    EXPECT_EQ((std::vector<std::string>{"1.0", "1.5", "2.0"}), list);
    EXPECT_EQ("2.0", KVStringUtils::FindGreatestDottedNumberBelow(list, "3"));
    // The limit itself does not count: 1.0 is not below 1.0, and nothing smaller is in the list.
    EXPECT_EQ("", KVStringUtils::FindGreatestDottedNumberBelow(list, "1.0"));
    std::vector<std::string> empty;
    EXPECT_EQ("", KVStringUtils::FindGreatestDottedNumberBelow(empty, "1"));
}

// Texts with different part counts are not a strict weak ordering; the sort must still stay in
// the list and keep every element.
TEST(KVStringUtilsDotted, MixedPartCountsStayInTheList) {
    std::vector<std::string> list;
    // "1.2" ties with both other texts, yet "1.2.0" is less than "1.2.1". Equality is then not
    // transitive, and std::sort has undefined behaviour with such a comparison.
    for (int i = 0; i < 200; ++i) list.push_back(i % 3 == 0 ? "1.2" : (i % 3 == 1 ? "1.2.1" : "1.2.0"));
    // The one text below 1.1 goes in last, so it is found only if the search copes with the 200
    // before it.
    list.push_back("0.9");
    const std::size_t size = list.size();
    EXPECT_EQ("0.9", KVStringUtils::FindGreatestDottedNumberBelow(list, "1.1"));
    EXPECT_EQ(size, list.size());
}

// Collects alert requests instead of showing them. The presenter holds a pointer to this object,
// so the destructor removes it, and the recorder must stay where it was made while in use.
struct AlertRecorder {
    AlertRecorder() {
        KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            requests.push_back(request);
            return 0;
        });
    }
    ~AlertRecorder() { KVDialogUtils::SetPresenter(nullptr); }
    std::vector<KVAlertRequest> requests;
};

TEST(KVStringUtilsBackups, BoundsAreAcceptedWithoutAMessage) {
    AlertRecorder alerts;
    // The arguments are the number, the lowest and the highest allowed; both limits are themselves
    // valid.
    EXPECT_TRUE(KVStringUtils::CheckNumberOfBackups(1, 1, 1000));
    EXPECT_TRUE(KVStringUtils::CheckNumberOfBackups(1000, 1, 1000));
    EXPECT_TRUE(KVStringUtils::CheckNumberOfBackups(50, 1, 1000));
    EXPECT_TRUE(alerts.requests.empty());
}

TEST(KVStringUtilsBackups, OutOfRangeIsReportedAndRefused) {
    AlertRecorder alerts;
    EXPECT_FALSE(KVStringUtils::CheckNumberOfBackups(0, 1, 1000));
    EXPECT_FALSE(KVStringUtils::CheckNumberOfBackups(1001, 1, 1000));
    // An ASSERT, so that the loop does not run over a wrong number of requests.
    ASSERT_EQ(2u, alerts.requests.size());
    for (const KVAlertRequest& request : alerts.requests) {
        // The limits passed to the call appear in the message; the other fields keep their empty
        // or zero values.
        EXPECT_EQ("Enter a number of backups between 1 and 1000.", request.message);
        EXPECT_EQ("", request.informativeText);
        EXPECT_EQ(0, request.kind);
        EXPECT_EQ(0, request.dialogType.GetKind());
        EXPECT_EQ("", request.firstButtonTitle);
        EXPECT_EQ("", request.secondButtonTitle);
    }
}

TEST(KVStdString, IsAStringWithAVirtualDestructor) {
    // std::string has no virtual destructor, so one is declared by kv::string itself; that makes
    // deleting a derived object through a kv::string pointer well defined. Both properties are
    // checked when the test is compiled.
    static_assert(std::has_virtual_destructor_v<kv::string>);
    static_assert(std::is_base_of_v<std::string, kv::string>);
    EXPECT_EQ("", kv::string());
    EXPECT_EQ("scene", kv::string("scene"));
    // Building a plain std::string from a null pointer is not allowed; here it gives the empty
    // text.
    EXPECT_EQ("", kv::string(nullptr));
}

}  // namespace
