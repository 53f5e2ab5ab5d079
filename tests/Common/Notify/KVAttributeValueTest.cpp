// Typed attribute values: number and colour values, their text forms and change reports.
#include "Common/Notify/KVAttributeValue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <clocale>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVAttributeValueFormat.h"
#include "Common/Notify/KVAttributeValueStyledText.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVRangeSpecs.h"
#include "tests/Common/Graphics/KVColorTestPrinting.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"
#include "tests/Common/fakes/KVRangePrinting.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Counts the value-change and destruction notifications of every sender.
class Watcher : public KVObserver {
public:
    Watcher() {
        KVNotificationCenter::GetInstance().AddObserver(this, "KVAttributeValueChangeNotification");
        KVNotificationCenter::GetInstance().AddObserver(this, kKVSubjectWasDestroyed);
    }
    // The center is process-wide and outlives the watcher; without this it would go on notifying a
    // destroyed object.
    ~Watcher() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& notification) override {
        // Both lists grow together, so entries with the same position describe one notification.
        names.push_back(notification.GetName());
        senders.push_back(notification.GetSender());
    }
    std::vector<std::string> names;
    std::vector<const void*> senders;
};

TEST(KVAttributeValueNumberTest, NewValueIsMinusOne) {
    KVAttributeValue<double> value;
    // The number type starts at -1 rather than 0, and FormatPageGoal shows a stored "-1" as empty
    // text.
    EXPECT_EQ(value.GetValue(), -1.0);
    EXPECT_EQ(value.ToString().StdString(), "-1");
}

TEST(KVAttributeValueNumberTest, FromStringStoresAndPostsOnce) {
    Watcher watcher;
    KVAttributeValue<double> value;
    value.FromString("12.5");
    EXPECT_EQ(value.ToString().StdString(), "12.5");
    // The value is still alive at this point, so its destruction notice is not in the list yet.
    EXPECT_EQ(watcher.names, std::vector<std::string>{"KVAttributeValueChangeNotification"});
    EXPECT_EQ(watcher.senders, std::vector<const void*>{value.GetSubjectSender()});
}

TEST(KVAttributeValueNumberTest, SetValueDoesNotReport) {
    Watcher watcher;
    KVAttributeValue<double> value;
    // SetValue is the silent way to change a number; FromString is the one that tells observers.
    value.SetValue(3.0);
    EXPECT_EQ(value.ToString().StdString(), "3");
    EXPECT_TRUE(watcher.names.empty());
}

TEST(KVAttributeValueNumberTest, DestructionPostsSubjectWasDestroyed) {
    Watcher watcher;
    const void* sender = nullptr;
    {
        KVAttributeValue<double> value;
        // Taken while the value exists, because the check comes after its destruction. The pointer
        // is then only compared, not followed.
        sender = value.GetSubjectSender();
    }
    EXPECT_EQ(watcher.names, std::vector<std::string>{"Subject was destroyed"});
    EXPECT_EQ(watcher.senders, std::vector<const void*>{sender});
}

struct ParseCase {
    const char* text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << kvtest::Escaped(c.text) << '"';
}

class KVAttributeValueParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KVAttributeValueParseTest, ReadsAsStreamExtractionAndAlwaysPosts) {
    Watcher watcher;
    KVAttributeValue<double> value;
    value.FromString(GetParam().text);
    // A new value holds -1, so the cases that expect 0 show that unreadable text overwrites the
    // old number instead of leaving it.
    EXPECT_EQ(value.GetValue(), GetParam().value);
    EXPECT_EQ(watcher.names.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Texts, KVAttributeValueParseTest,
                         ::testing::Values(ParseCase{"12.5", 12.5}, ParseCase{"  \t7", 7.0},
                                           ParseCase{"3.5 pages", 3.5}, ParseCase{"-2e1", -20.0},
                                           ParseCase{"+4", 4.0}, ParseCase{"pages", 0.0}, ParseCase{"", 0.0},
                                           ParseCase{"1e999", DBL_MAX}, ParseCase{"-1e999", -DBL_MAX}));

struct FormatCase {
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value;
}

class KVAttributeValueFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(KVAttributeValueFormatTest, WritesTheStandardStreamNotation) {
    KVAttributeValue<double> value;
    value.SetValue(GetParam().value);
    EXPECT_EQ(value.ToString().StdString(), GetParam().text);
}

// Default stream output keeps six significant digits, so the text can lose precision: 0.1 + 0.2 is
// slightly above 0.3 yet prints "0.3", and 1234567 prints "1.23457e+06", which reads back as
// 1234570. Exponents below -4 switch to scientific form, hence "0.0001" but "1e-05".
INSTANTIATE_TEST_SUITE_P(Numbers, KVAttributeValueFormatTest,
                         ::testing::Values(FormatCase{-1.0, "-1"}, FormatCase{12.5, "12.5"},
                                           FormatCase{0.0, "0"}, FormatCase{100.0, "100"},
                                           FormatCase{0.1 + 0.2, "0.3"}, FormatCase{1234567.0, "1.23457e+06"},
                                           FormatCase{0.0001, "0.0001"}, FormatCase{0.00001, "1e-05"}));

TEST(KVAttributeValueNumberTest, TextFormsIgnoreTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale changes nothing, so the test can skip here without restoring the locale.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
    KVAttributeValue<double> value;
    value.FromString("12.5");
    // The texts are produced under the German locale, where the decimal sign is a comma, and
    // checked only after the old locale is back. A conversion that followed the locale could stop
    // at the point and read "12.5" as 12.
    const std::string text = value.ToString().StdString();
    const std::string goal = FormatPageGoal("2.9").StdString();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "12.5");
    EXPECT_EQ(goal, "3");
}

TEST(KVAttributeValueColorTest, NewValueIsBlackWithNoText) {
    KVAttributeValue<KVColor> value;
    EXPECT_EQ(value.GetValue(), KVColor(0, 0, 0));
    // The text is empty even though the value is black, so a colour must be read with GetValue and
    // not through its text.
    EXPECT_EQ(value.ToString().StdString(), "");
}

TEST(KVAttributeValueColorTest, SettingNeverPosts) {
    Watcher watcher;
    KVAttributeValue<KVColor> value;
    value.SetValue(KVColor::Red);
    // In contrast to the number type, FromString is silent here as well, so observers are not told
    // about a new colour.
    value.FromString("#FFFF00000000");
    EXPECT_EQ(value.GetValue(), KVColor::Red);
    EXPECT_TRUE(watcher.names.empty());
}

struct PageGoalCase {
    const char* stored;
    const char* shown;
};

void PrintTo(const PageGoalCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class KVFormatPageGoalTest : public ::testing::TestWithParam<PageGoalCase> {};

TEST_P(KVFormatPageGoalTest, ShowsTheFlooredPagePlusOne) {
    EXPECT_EQ(FormatPageGoal(GetParam().stored).StdString(), GetParam().shown);
}

// Stored pages count from zero and shown pages from one: "2.9" floors to 2 and shows "3". Negative
// goals, including "-0.5", show nothing. Text without a number reads as 0 and shows "1". "1e999"
// is read as the largest double, where adding one makes no difference, and is printed with six
// digits.
INSTANTIATE_TEST_SUITE_P(Goals, KVFormatPageGoalTest,
                         ::testing::Values(PageGoalCase{"-1", ""}, PageGoalCase{"0", "1"},
                                           PageGoalCase{"2.9", "3"}, PageGoalCase{"3.7", "4"},
                                           PageGoalCase{"-0.5", ""}, PageGoalCase{"not a page", "1"},
                                           PageGoalCase{"", "1"}, PageGoalCase{" 41", "42"},
                                           PageGoalCase{"1e999", "1.79769e+308"}));

struct KeyCase {
    // Points at the shared key itself, so the tests examine that object and not a copy.
    const KVKeyBase* key;
    const char* name;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KVAttributeKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KVAttributeKeyTest, SharedKeysCarryTheirNames) {
    EXPECT_EQ(GetParam().key->GetName().StdString(), GetParam().name);
}

// Items place their values by the standard hash of the key's name; a copy of a key hashes alike.
TEST_P(KVAttributeKeyTest, KeysHashAsTheirNames) {
    // Computed rather than written as a number, because the result of std::hash differs between
    // standard libraries.
    const std::size_t expected = std::hash<std::string>()(GetParam().name);
    EXPECT_EQ(expected, GetParam().key->GetNameHash());
    // Copying into the base class drops the key's value type but must keep its name and hash.
    const KVKeyBase copy(*GetParam().key);
    EXPECT_EQ(expected, copy.GetNameHash());
    // Starts under another name so that it has a different hash to replace; an assignment that
    // carried over only the name would leave the hash of "Other" behind.
    KVKeyBase assigned("Other");
    assigned = *GetParam().key;
    EXPECT_EQ(expected, assigned.GetNameHash());
}

INSTANTIATE_TEST_SUITE_P(Keys, KVAttributeKeyTest,
                         ::testing::Values(KeyCase{&kTitleAttributeKey, "Title"},
                                           KeyCase{&kContentAttributeKey, "Content"},
                                           KeyCase{&kPageGoalLabelAttributeKey, "PageGoalLabel"},
                                           KeyCase{&kPageGoalAttributeKey, "PageGoal"},
                                           KeyCase{&kColorAttributeKey, "Color"}));

TEST(KVAttributeKeyTest, KeysFixTheirValueTypes) {
    // Checked at compile time: changing the value type of one of these keys stops the build
    // instead of failing at run time.
    static_assert(std::is_same_v<decltype(kPageGoalAttributeKey)::ValueType, double>);
    static_assert(std::is_same_v<decltype(kColorAttributeKey)::ValueType, KVColor>);
    static_assert(std::is_same_v<decltype(kTitleAttributeKey)::ValueType, KVString>);
    // A typed key equals an untyped one of the same name, so the value type plays no part in the
    // comparison.
    EXPECT_EQ(kTitleAttributeKey, KVKeyBase("Title"));
    EXPECT_LT(kColorAttributeKey, kTitleAttributeKey);
}

// Keeps the format applied to it and the range it was applied to.
class FormatRecordingText : public KVFakeTextInterface {
public:
    void ApplyFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int) override {
        applied = format;
        // Resolved during the call, because the range is passed by reference and a selection may
        // mean something else later.
        appliedTo = GetRange(range);
        // The pointer form of dynamic_cast gives null for other range kinds, so the flag records
        // whether the caller addressed the selection or a fixed range.
        selectionKind = dynamic_cast<const KVSelectionRangeSpec*>(&range) != nullptr;
    }
    KVFontDesc applied;
    KVGenericRange<int> appliedTo;
    // Stays false if no format is ever applied, which makes the test below fail in that case too.
    bool selectionKind = false;
};

TEST(KVAttributeValueStyledTextTest, DefaultFormatIsCompleteArialTwelveBlackOnWhite) {
    const KVFontDesc& format = GetDefaultStyledTextFormat();
    EXPECT_EQ(format.GetName(), "Arial");
    EXPECT_EQ(format.GetSize(), 12);
    EXPECT_EQ(format.GetStyle(), 0);
    EXPECT_EQ(format.GetTextColor(), KVColor::Black);
    EXPECT_EQ(format.GetBackgroundColor(), KVColor::White);
    // The description carries a validity mark for each attribute beside its value. All of them are
    // expected to be set, so the default leaves no attribute open, and style 0 with the full style
    // mask means plain text rather than an unspecified style.
    EXPECT_TRUE(format.IsFontValid());
    EXPECT_TRUE(format.IsSizeValid());
    EXPECT_TRUE(format.IsTextColorValid());
    EXPECT_TRUE(format.IsBackgroundColorValid());
    EXPECT_EQ(format.GetValidStyles(), KVFontDesc::kAllStylesMask);
    EXPECT_EQ(&GetDefaultStyledTextFormat(), &format);  // built once
}

TEST(KVAttributeValueStyledTextTest, NewTextTypesInTheDefaultFormat) {
    FormatRecordingText text;
    ApplyDefaultStyledTextFormat(text);
    EXPECT_TRUE(text.selectionKind);
    // The new text is empty, so its selection resolves to 0 to 0: the format is applied at the
    // insertion point, before there are any characters.
    EXPECT_EQ(text.appliedTo, KVGenericRange<int>(0, 0));
    EXPECT_EQ(text.applied, GetDefaultStyledTextFormat());
}

}  // namespace
