// Tests of the Linux language utilities: Qt languages as Windows primary language numbers, the
// keyboard language, and font coverage of the application's own faces and of fontconfig's.

#include "platform/Fonts/KMLanguageUtils.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QInputMethod>

#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "platform/Fonts/KMAppFonts.h"

// The numbers are the low ten bits of a Windows language identifier: US English is 0x0409, which
// gives 9, and Russian is 0x0419, which gives 25. The C locale counts as English, and the last
// four languages show that 0 is the answer for a language without a mapping.
TEST(KMLanguageUtils, QtLanguagesBecomeWindowsLanguageNumbers) {
    const struct {
        QLocale::Language language;
        int expected;
    } cases[] = {
        {QLocale::Chinese, 4},     {QLocale::Czech, 5},       {QLocale::English, 9},  {QLocale::C, 9},
        {QLocale::Polish, 21},     {QLocale::Portuguese, 22}, {QLocale::Russian, 25}, {QLocale::Turkish, 31},
        {QLocale::Hindi, 57},      {QLocale::French, 0},      {QLocale::German, 0},   {QLocale::Japanese, 0},
        {QLocale::AnyLanguage, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, KMLanguageUtils::ToWindowsLanguage(c.language))
            << QLocale::languageToString(c.language).toStdString();
    }
}

// The expected number is worked out from the live input method, so the test holds under whatever
// keyboard layout the machine has, including one whose language maps to 0.
TEST(KMLanguageUtils, KeyboardLanguageFollowsTheInputMethod) {
    KMLanguageUtils utils;
    ASSERT_NE(nullptr, QGuiApplication::inputMethod());
    EXPECT_EQ(KMLanguageUtils::ToWindowsLanguage(QGuiApplication::inputMethod()->locale().language()),
              utils.GetKeyboardLanguage());
}

TEST(KMLanguageUtils, TheSingletonIsTheLinuxForm) {
    // Reset first, so that GetInstance makes a new object rather than handing back one left by an
    // earlier test.
    KVAbstractSingleton<KMLanguageUtils>::Reset();
    KVLanguageUtils& utils = KVAbstractSingleton<KMLanguageUtils>::GetInstance();
    EXPECT_EQ(KMLanguageUtils::ToWindowsLanguage(QGuiApplication::inputMethod()->locale().language()),
              utils.GetKeyboardLanguage());
    // 25 is Russian, as in the table of the first test.
    EXPECT_EQ(kCJKFontName, utils.GetDefaultFontName(25));
    KVAbstractSingleton<KMLanguageUtils>::Reset();
}

TEST(KMLanguageUtils, TheApplicationFacesCoverTheirWritingSystems) {
    KVAbstractSingleton<KVAppFonts>::Reset();
    // With fewer than eight faces registered, a missing glyph could just mean a missing file, so
    // the test is skipped instead of failing.
    if (KMAppFonts::Register() < 8)
        GTEST_SKIP() << "the application's font files are not all on this machine";
    KMLanguageUtils utils;
    // U+4E2D is a Han character, U+0915 a Devanagari letter and U+0434 a Cyrillic one. The false
    // rows matter as much as the true ones: they fail if a glyph that a fallback font supplies is
    // counted as the face's own.
    const struct {
        const std::string& font;
        char16_t unit;
        bool has;
    } cases[] = {
        {kScreenplayFontName, u'A', true},       {kScreenplayFontName, u'\u4E2D', false},
        {kScreenplayFontName, u'\u0915', false}, {kCJKFontName, u'\u4E2D', true},
        {kCJKFontName, u'\u0434', true},         {kDevanagariFontName, u'\u0915', true},
        {kDevanagariFontName, u'\u4E2D', false},
    };
    for (const auto& c : cases) {
        // The cast prints the code as a number, so U+0434 shows as 434.
        EXPECT_EQ(c.has, utils.FontHasCharacter(c.font, c.unit))
            << c.font << " U+" << std::hex << int(c.unit);
    }
    KVAbstractSingleton<KVAppFonts>::Reset();
}

TEST(KMLanguageUtils, OtherFamiliesAreAskedOfFontconfig) {
    KMLanguageUtils utils;
    // The letter A serves as the probe for the family being installed; without it the two checks
    // below would say nothing.
    if (!utils.FontHasCharacter("DejaVu Sans", u'A')) GTEST_SKIP() << "DejaVu Sans is not on this machine";
    EXPECT_TRUE(utils.FontHasCharacter("DejaVu Sans", u'\u0434'));
    EXPECT_FALSE(utils.FontHasCharacter("DejaVu Sans", u'\uE000'));  // private use: no glyph
}

namespace {

// A font mapping whose every answer fails an invariant check (over a table of the installed
// families, as only such a mapping is asked).
class AssertingFontMapping : public KVFontMappingMgr {
public:
    AssertingFontMapping() : KVFontMappingMgr(Installed()) {}
    // A function-local static, because the base constructor needs the table before any member of
    // this class exists. It also outlives each mapping built over it.
    static const KVFontTable& Installed() {
        static const KVFontTable table({"Courier Korvel"});
        return table;
    }
    std::string GetFontName(const std::string&) override {
        KV_ASSERT(false);
        return {};
    }
};

// TearDown runs even after a failed test, so the throwing mapping cannot stay in the singleton and
// break later tests.
class KMLanguageUtilsMappingTest : public testing::Test {
protected:
    void TearDown() override { KVAbstractSingleton<KVFontMappingMgr>::Reset(); }
};

// Regression: an assertion in the font mapping was taken for a mapping that cannot answer.
TEST_F(KMLanguageUtilsMappingTest, AnAssertionInTheFontMappingPropagates) {
    KVAbstractSingleton<KVFontMappingMgr>::SetInstance(std::make_unique<AssertingFontMapping>());
    KMLanguageUtils utils;
    // The name is none of the application's faces, so the question gets as far as the mapping.
    // KVAssert must come out as itself, not be turned into a plain false.
    EXPECT_THROW(utils.FontHasCharacter("Family Only The Mapping Knows", u'A'), KVAssert);
}

}  // namespace
