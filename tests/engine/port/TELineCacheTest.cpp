#include "engine/port/detail/TELineCache.h"

#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEPortFonts.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace TextEngine {
namespace {

using PortTest::NamedFont;
using PortTest::SizedStyle;

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kMinute = 60 * kSecond;

std::vector<float> Positions(std::initializer_list<float> values) {
    return values;
}

// ---- Positions from a shaped line ----------------------------------------------------------

ShapedLine Line(std::vector<ShapedGlyph> glyphs, double width) {
    ShapedLine line;
    line.glyphs = std::move(glyphs);
    line.width = width;
    return line;
}

TEST(PositionsFromLineTest, OneGlyphPerCharacter) {
    const std::u16string text = u"abc";
    const ShapedLine line = Line({{1, 0, 0, 5}, {2, 1, 5, 6}, {3, 2, 11, 4}}, 15);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 5, 11, 15}));
}

TEST(PositionsFromLineTest, ZeroAdvanceGlyphTakesThePreviousPosition) {
    // "e" and a combining acute shaped as two glyphs; the mark has no advance.
    const std::u16string text = u"e\u0301x";
    const ShapedLine line = Line({{1, 0, 0, 6}, {2, 1, 4.5f, 0}, {3, 2, 6, 6}}, 12);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 0, 6, 12}));
}

TEST(PositionsFromLineTest, FurtherGlyphsOfACharacterKeepTheSmallest) {
    const std::u16string text = u"ab";
    const ShapedLine line = Line({{1, 0, 0, 3}, {2, 1, 7, 3}, {3, 1, 5, 2}}, 10);
    std::vector<float> p(3);
    PositionsFromLine(line, text.data(), 2, 0, p.data());
    EXPECT_EQ(p, Positions({0, 5, 10}));
}

TEST(PositionsFromLineTest, CharactersWithoutAGlyphTakeThePositionBefore) {
    // A surrogate pair: one glyph for units 0 and 1.
    const std::u16string text = u"\U0001F600z";
    const ShapedLine line = Line({{1, 0, 0, 9.5f}, {2, 2, 9.5f, 5}}, 14.5);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 0, 9.5f, 14.5f}));
    const ShapedLine later = Line({{1, 0, 3.75f, 6}, {2, 2, 9.5f, 5}}, 14.5);
    PositionsFromLine(later, text.data(), 3, 0, p.data());
    EXPECT_EQ(p[1], 3.0f);  // truncated
}

// Regression: a glyph of a line built for other characters could write past the positions.
TEST(PositionsFromLineTest, GlyphsOfNoCharacterOfTheRunAreIgnored) {
    const std::u16string text = u"ab";
    const ShapedLine line = Line({{1, 0, 0, 5}, {2, 1, 5, 5}, {3, 7, 10, 5}, {4, 9000, 15, 5}}, 20);
    std::vector<float> p(3 + 1, -1.0f);
    PositionsFromLine(line, text.data(), 2, 0, p.data());
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 5);
    EXPECT_EQ(p[2], 20);
    EXPECT_EQ(p[3], -1.0f);
}

TEST(PositionsFromLineTest, ExtraIsSpreadAfterEachSpace) {
    const std::u16string text = u"a b c d";
    std::vector<ShapedGlyph> glyphs;
    for (std::uint32_t i = 0; i < text.size(); ++i) glyphs.push_back({i, i, 5.0f * i, 5});
    std::vector<float> p(text.size() + 1);
    PositionsFromLine(Line(glyphs, 35), text.data(), static_cast<std::int64_t>(text.size()), 6, p.data());
    EXPECT_EQ(p, Positions({0, 5, 12, 17, 24, 29, 36, 41}));
}

TEST(PositionsFromLineTest, EmptyRunHasOnlyTheWidth) {
    float p[1] = {-1};
    PositionsFromLine(ShapedLine{}, nullptr, 0, 0, p);
    EXPECT_EQ(p[0], 0);
}

TEST(FixedPitchTest, PositionsAreMultiplesOfTheAdvancePlusSpaceExtra) {
    const std::u16string text = u"ab cd ef g";
    std::vector<float> p(text.size() + 1);
    MeasureFixedPitchPositions(text.data(), static_cast<std::int64_t>(text.size()), 7, 6, p.data());
    EXPECT_EQ(p, Positions({0, 7, 14, 23, 30, 37, 46, 53, 60, 69, 76}));
}

// ---- The cache -----------------------------------------------------------------------------

class LineCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mCourier = FontFace::Open({"Courier Korvel", 0}, 12);
        ASSERT_NE(mCourier, nullptr);
    }

    RunString Run(const std::u16string& chars, double size = 12) {
        return RunString{chars, size == 12 ? mCourier : mCourier->AtSize(size)};
    }

    std::int64_t mNow = 1000 * kSecond;
    std::shared_ptr<const FontFace> mCourier;
    LineCache mCache{[this] { return mNow; }};
};

TEST_F(LineCacheTest, TheSameRunIsShapedOnce) {
    ShapedLinePtr first = mCache.CachedLine(Run(u"FADE IN:"));
    ShapedLinePtr second = mCache.CachedLine(Run(u"FADE IN:"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(mCache.ShapeCount(), 1u);
    EXPECT_EQ(first->glyphs.size(), 8u);
    EXPECT_NEAR(first->width, 8 * 7.2, 1e-4);
}

TEST_F(LineCacheTest, AnotherSizeIsAnotherLine) {
    ShapedLinePtr twelve = mCache.CachedLine(Run(u"FADE IN:"));
    ShapedLinePtr ten = mCache.CachedLine(Run(u"FADE IN:", 10));
    EXPECT_NE(twelve, ten);
    EXPECT_EQ(mCache.ShapeCount(), 2u);
    EXPECT_EQ(mCache.Size(), 2u);
    EXPECT_NEAR(ten->width, 8 * 6.0, 1e-4);
}

TEST_F(LineCacheTest, RunWithoutFontHasNoLine) {
    EXPECT_EQ(mCache.CachedLine(RunString{u"abc", nullptr}), nullptr);
}

// Regression: runs whose keys collided shared one line (wrong glyphs and positions).
TEST_F(LineCacheTest, CollidingKeysNeverShareALine) {
    LineCache colliding([this] { return mNow; }, [](const RunString&) { return std::uint64_t{42}; });
    ShapedLinePtr a = colliding.CachedLine(Run(u"CUT TO:"));
    ShapedLinePtr b = colliding.CachedLine(Run(u"INT. HOUSE"));
    ShapedLinePtr c = colliding.CachedLine(Run(u"CUT TO:", 14));
    EXPECT_EQ(a->glyphs.size(), 7u);
    EXPECT_EQ(b->glyphs.size(), 10u);
    EXPECT_NE(a, c);
    EXPECT_EQ(colliding.CachedLine(Run(u"INT. HOUSE")), b);
    EXPECT_EQ(colliding.Size(), 3u);
}

TEST_F(LineCacheTest, SweepDropsLinesUnusedForHalfAnHour) {
    ShapedLinePtr held = mCache.CachedLine(Run(u"old"));
    mNow += 10 * kMinute;
    mCache.CachedLine(Run(u"recent"));
    mNow += 21 * kMinute;
    EXPECT_EQ(mCache.Sweep(), 1u);  // "old" unused for 31 minutes; "recent" for 21
    EXPECT_EQ(mCache.Size(), 1u);
    EXPECT_EQ(held->glyphs.size(), 3u);  // a caller keeps its line after the sweep
    mCache.CachedLine(Run(u"old"));
    EXPECT_EQ(mCache.ShapeCount(), 3u);
}

TEST_F(LineCacheTest, ALookupInBetweenKeepsTheLine) {
    mCache.CachedLine(Run(u"kept"));
    mNow += 20 * kMinute;
    mCache.CachedLine(Run(u"kept"));
    mNow += 11 * kMinute;
    EXPECT_EQ(mCache.Sweep(), 0u);
    EXPECT_EQ(mCache.Size(), 1u);
}

TEST_F(LineCacheTest, NothingIsDroppedWhileTheUserWorks) {
    mCache.CachedLine(Run(u"old"));
    mNow += 31 * kMinute;
    mCache.CachedLine(Run(u"typing"));
    mNow += 2 * kSecond;
    EXPECT_EQ(mCache.Sweep(), 0u);
    mNow += 2 * kSecond;
    EXPECT_EQ(mCache.Sweep(), 1u);
}

TEST_F(LineCacheTest, ExpiryStartsJustOverThirtyMinutes) {
    mCache.CachedLine(Run(u"edge"));
    mNow += kExpiryNs - 1;
    EXPECT_EQ(mCache.Sweep(), 0u);
    mNow += 1;
    EXPECT_EQ(mCache.Sweep(), 1u);
}

TEST(LineCacheSweeperTest, StartsOnceStopsAndStartsAgain) {
    std::atomic<int> sweeps{0};
    LineCache cache([&sweeps] {
        ++sweeps;
        return std::int64_t{0};
    });
    cache.Start();
    cache.Start();
    EXPECT_TRUE(cache.IsSweeping());
    cache.Stop();
    EXPECT_FALSE(cache.IsSweeping());
    const int afterStop = sweeps.load();
    EXPECT_LE(afterStop, 1);  // one first sweep at most; the waiting sweeper ended at once
    cache.Stop();
    cache.Start();
    EXPECT_TRUE(cache.IsSweeping());
}

// ---- Measuring through the current font ----------------------------------------------------

class MeasurePositionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        ResetFontDictionary();
        TheLineCache().Clear();
    }
    void TearDown() override { ResetFontDictionary(); }

    void Install(const std::u16string& family, Fixed size) {
        const FontRecord font = NamedFont(family);
        StyleRecord style = SizedStyle(size);
        PortInstallFont(&mDoc, &style, &font);
        ASSERT_NE(CurrentFontEntry().font, nullptr);
    }

    std::vector<float> Measure(const std::u16string& text, double extra = 0, bool scaled = false) {
        std::vector<float> p(text.size() + 1, -1.0f);
        MeasureRunPositions(&mDoc, text.data(), static_cast<std::int64_t>(text.size()), extra, p.data(),
                            scaled);
        return p;
    }

    Document mDoc;
};

TEST_F(MeasurePositionsTest, CourierTwelveTakesSevenPointsACharacter) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    const std::uint64_t shapedBefore = TheLineCache().ShapeCount();
    EXPECT_EQ(Measure(u"ABCDEFGHIJ"), Positions({0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70}));
    EXPECT_EQ(TheLineCache().ShapeCount(), shapedBefore);  // no line is built for it
    EXPECT_EQ(MeasureWidthTo(&mDoc, u"ABCDEFGHIJ", 4, false), 28);
}

TEST_F(MeasurePositionsTest, CourierExtraOfSixOverThreeSpaces) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    EXPECT_EQ(Measure(u"a b c d", 6), Positions({0, 7, 16, 23, 32, 39, 48, 55}));
}

TEST_F(MeasurePositionsTest, ScaledCourierTakesTheAdvanceOfTheScaledLine) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    mDoc.scaling.factor = (2 << 16) | 1;
    EXPECT_EQ(Measure(u"ABC", 0, true), Positions({0, 14, 28, 42}));
}

TEST_F(MeasurePositionsTest, EmptyRunYieldsOnlyTheWidth) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    EXPECT_EQ(Measure(u""), Positions({0}));
    Install(u"DejaVu Sans", 12 * kFixedOne);
    EXPECT_EQ(Measure(u""), Positions({0}));
}

TEST_F(MeasurePositionsTest, ProportionalFontsAreShapedOnceAndMeasureFromTheLine) {
    Install(u"DejaVu Sans", 12 * kFixedOne);
    const std::vector<float> first = Measure(u"Wil");
    EXPECT_EQ(first[0], 0);
    EXPECT_GT(first[1], first[2] - first[1]);  // "W" is wider than "i"
    EXPECT_GT(first[3], first[2]);
    const std::uint64_t shaped = TheLineCache().ShapeCount();
    EXPECT_EQ(Measure(u"Wil"), first);
    EXPECT_EQ(TheLineCache().ShapeCount(), shaped);
    const std::vector<float> wider = Measure(u"W il", 6);
    const std::vector<float> plain = Measure(u"W il");
    EXPECT_FLOAT_EQ(wider[2], plain[2] + 6);
    EXPECT_FLOAT_EQ(wider[4], plain[4] + 6);
}

TEST_F(MeasurePositionsTest, NoCurrentFontMeasuresZero) {
    EXPECT_EQ(Measure(u"ab"), Positions({0, 0, 0}));
}

// ---- Keys, classes, keyboard ---------------------------------------------------------------

TEST(RunKeyTest, HashesAreStableAndDependOnTheCharacters) {
    EXPECT_EQ(HashCharacters(u"abc", 3), HashCharacters(u"abcd", 3));
    EXPECT_NE(HashCharacters(u"abc", 3), HashCharacters(u"abd", 3));
    EXPECT_EQ(HashCharacters(nullptr, 0), HashCharacters(u"", 0));
}

struct ClassCase {
    friend void PrintTo(const ClassCase& c, std::ostream* os) {
        *os << c.family << (c.monospace ? ", monospace" : "");
    }
    const char* family;
    bool monospace;
    std::int16_t fontClass;
};

class FontClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(FontClassTest, ClassifiesByFamilyName) {
    EXPECT_EQ(ClassifyFontFamily(GetParam().family, GetParam().monospace), GetParam().fontClass);
}

INSTANTIATE_TEST_SUITE_P(Families, FontClassTest,
                         ::testing::Values(ClassCase{"Helvetica", false, 2}, ClassCase{"Monaco", true, 1},
                                           ClassCase{"Courier New", false, 6}, ClassCase{"courier", true, 6},
                                           ClassCase{"Courier Korvel", false, 0x86},
                                           ClassCase{"Sans Devanagari Korvel", false, 0x88},
                                           ClassCase{"Noto Sans DEVANAGARI", false, 8},
                                           ClassCase{"Courier Devanagari", false, 8},
                                           ClassCase{"Korvel Heavy", false, 0x82}));

TEST(FontClassEntryTest, IdentifiersOfFixedPitchFontsMakeOtherFontsFixedPitch) {
    PortFontEntry entry;
    entry.font = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(entry.font, nullptr);
    EXPECT_EQ(GetFontClass(entry, nullptr), 2);
    EXPECT_FALSE(IsFixedPitchFont(entry));
    entry.identifier = 1000;
    FontRecord record;
    EXPECT_EQ(GetFontClass(entry, &record), 1);
    EXPECT_EQ(record.fontValue6, 1);
    EXPECT_EQ(FontRecordName(record), "DejaVu Sans");
    EXPECT_TRUE(IsFixedPitchFont(entry));
    entry.identifier = 1'500'000;
    EXPECT_EQ(GetFontClass(entry, nullptr), 2);
}

TEST(KeyboardTest, LocaleCodeIsTheLowByteOfTheInstalledLanguage) {
    SetKeyboardLanguageSource({});
    EXPECT_EQ(KeyboardLocaleCode(), 9);
    SetKeyboardLanguageSource([] { return 0x0419; });
    EXPECT_EQ(KeyboardLocaleCode(), 0x19);
    SetKeyboardLanguageSource({});
}

}  // namespace
}  // namespace TextEngine
