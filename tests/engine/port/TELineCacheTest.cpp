/*
 * Checks the path from shaped glyphs to character positions and the cache that keeps shaped lines
 * between measurements. The first tests feed hand-built glyph lists to the position code and need
 * no font. The cache tests then use a clock moved by hand and budgets counted in whole lines, so
 * that what is let go, and when, can be foretold. Seeded random runs compare cached lines with
 * fresh shaping, and two tests run the real sweeper beside the caller. The measuring tests go
 * through the process-wide font dictionary and line cache, which have to be reset before each of
 * them. Keys, font classes and the keyboard code are checked on their own at the end.
 */
#include "engine/port/detail/TELineCache.h"

#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEPortFonts.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace TextEngine {
namespace {

using PortTest::NamedFont;
using PortTest::SizedStyle;

// The cache's clock counts nanoseconds, so one second is a thousand million ticks.
constexpr std::int64_t kSecond = 1'000'000'000;

// Gives a braced list a type that EXPECT_EQ can compare; the call's parentheses also keep the
// list's commas from splitting the macro's arguments.
std::vector<float> Positions(std::initializer_list<float> values) {
    return values;
}

// ---- Positions from a shaped line ----------------------------------------------------------

ShapedLine Line(const std::vector<ShapedGlyph>& glyphs, double width) {
    // A glyph reads {glyph, cluster, x, advance}, the cluster being the index of its character in
    // the run. The width is given apart from the glyphs because it becomes the position after the
    // last character.
    return ShapedLine(glyphs, width);
}

TEST(PositionsFromLineTest, OneGlyphPerCharacter) {
    const std::u16string text = u"abc";
    const ShapedLine line = Line({{1, 0, 0, 5}, {2, 1, 5, 6}, {3, 2, 11, 4}}, 15);
    // One more entry than there are characters: the last holds the line's width. Every caller has
    // to provide this extra place.
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 5, 11, 15}));
}

TEST(PositionsFromLineTest, ZeroAdvanceGlyphTakesThePreviousPosition) {
    // "e" and a combining acute shaped as two glyphs; the mark has no advance.
    const std::u16string text = u"e\u0301x";
    // The mark's own x of 4.5 is not used: with an advance of 0 it takes the 0 of the "e" before
    // it. "x" starts at 6 and the line ends at 12.
    const ShapedLine line = Line({{1, 0, 0, 6}, {2, 1, 4.5f, 0}, {3, 2, 6, 6}}, 12);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 0, 6, 12}));
}

TEST(PositionsFromLineTest, FurtherGlyphsOfACharacterKeepTheSmallest) {
    const std::u16string text = u"ab";
    // "b" has glyphs at 7 and then at 5; the smaller one is its position although it comes second.
    const ShapedLine line = Line({{1, 0, 0, 3}, {2, 1, 7, 3}, {3, 1, 5, 2}}, 10);
    std::vector<float> p(3);
    PositionsFromLine(line, text.data(), 2, 0, p.data());
    EXPECT_EQ(p, Positions({0, 5, 10}));
}

TEST(PositionsFromLineTest, ARightToLeftRunKeepsTheSmallestOfEachCharactersGlyphs) {
    // Glyphs in visual order, the clusters falling: "c", "b" in two glyphs, "a", then "b" once
    // more (a further glyph that does not follow the character's first).
    const std::u16string text = u"abc";
    // The clusters run 2, 1, 1, 0, 1. "b" has glyphs at 5, 7 and 4, so its position is 4, which is
    // found only if the last glyph is compared with what is already stored for "b" and not just
    // with the glyph before it. "a" is at 9, "c" at 1, and the end is still the width, 14.
    const ShapedLine line = Line({{1, 2, 1, 4}, {2, 1, 5, 3}, {3, 1, 7, 2}, {4, 0, 9, 5}, {5, 1, 4, 1}}, 14);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({9, 4, 1, 14}));
}

TEST(PositionsFromLineTest, CharactersWithoutAGlyphTakeThePositionBefore) {
    // A surrogate pair: one glyph for units 0 and 1.
    const std::u16string text = u"\U0001F600z";
    const ShapedLine line = Line({{1, 0, 0, 9.5f}, {2, 2, 9.5f, 5}}, 14.5);
    std::vector<float> p(4);
    PositionsFromLine(line, text.data(), 3, 0, p.data());
    EXPECT_EQ(p, Positions({0, 0, 9.5f, 14.5f}));
    // With the pair's glyph at 3.75, unit 1 shows that a position handed on to a character without
    // a glyph loses its fraction, which a glyph at 0 could not show.
    const ShapedLine later = Line({{1, 0, 3.75f, 6}, {2, 2, 9.5f, 5}}, 14.5);
    PositionsFromLine(later, text.data(), 3, 0, p.data());
    EXPECT_EQ(p[1], 3.0f);  // truncated
}

// Regression: a glyph of a line built for other characters could write past the positions.
TEST(PositionsFromLineTest, GlyphsOfNoCharacterOfTheRunAreIgnored) {
    const std::u16string text = u"ab";
    // Clusters 7 and 9000 lie beyond the run's two characters. The buffer has one entry more than
    // the three the call may write, and its -1 must survive. The end stays the width of 20,
    // whatever glyphs were ignored.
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
    // The extra of 6 over three spaces is 2 for each. A space keeps its own place and the shift
    // starts with the character after it: "b" goes from 10 to 12, "c" from 20 to 24, "d" from 30
    // to 36, and the end from 35 to 41.
    PositionsFromLine(Line(glyphs, 35), text.data(), static_cast<std::int64_t>(text.size()), 6, p.data());
    EXPECT_EQ(p, Positions({0, 5, 12, 17, 24, 29, 36, 41}));
}

TEST(PositionsFromLineTest, EmptyRunHasOnlyTheWidth) {
    float p[1] = {-1};
    // With a count of 0 the text may be null, and one entry is still written: the width of an
    // empty line, 0.
    PositionsFromLine(ShapedLine{}, nullptr, 0, 0, p);
    EXPECT_EQ(p[0], 0);
}

TEST(FixedPitchTest, PositionsAreMultiplesOfTheAdvancePlusSpaceExtra) {
    const std::u16string text = u"ab cd ef g";
    std::vector<float> p(text.size() + 1);
    // Ten characters of 7 with an extra of 6 over three spaces: "c" at index 3 is at 21 + 2 = 23,
    // and the end is at 70 + 6 = 76.
    MeasureFixedPitchPositions(text.data(), static_cast<std::int64_t>(text.size()), 7, 6, p.data());
    EXPECT_EQ(p, Positions({0, 7, 14, 23, 30, 37, 46, 53, 60, 69, 76}));
}

// ---- The cache -----------------------------------------------------------------------------

// A line's glyphs and width as plain values, to compare lines shaped at different times.
std::vector<float> Flattened(const ShapedLine& line) {
    // The values are copied out so that they can be compared after the cache has let the line go.
    // They are compared exactly, without a tolerance, since shaping the same run again has to give
    // the same numbers.
    std::vector<float> values;
    for (const ShapedGlyph glyph : line) {
        values.push_back(static_cast<float>(glyph.glyph));
        values.push_back(static_cast<float>(glyph.cluster));
        values.push_back(glyph.x);
        values.push_back(glyph.advance);
    }
    values.push_back(static_cast<float>(line.Width()));
    return values;
}

class LineCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mCourier = FontFace::Open({"Courier Korvel", 0}, 12);
        ASSERT_NE(mCourier, nullptr);
    }

    RunString Run(std::u16string_view chars, double size = 12) {
        // Runs at 12 points share the fixture's one face; another size gets its face from AtSize.
        return RunString{chars, size == 12 ? mCourier : mCourier->AtSize(size)};
    }
    // The bytes one line of count characters takes in the cache.
    std::size_t BytesOfALine(std::size_t count) {
        // A cache of its own holds just this line, so its held bytes are the cost of one entry
        // with whatever the cache adds to it. Tests can then set a budget of "three lines" without
        // knowing that cost, as long as their runs have the same number of characters.
        LineCache probe;
        const std::u16string chars(count, u'x');
        probe.CachedLine(Run(chars));
        return probe.HeldBytes();
    }

    // Time stands still unless a test moves it. This has to be declared before mCache, whose clock
    // function reads it: members are built in this order and destroyed in the reverse, so the
    // clock has a value for as long as the cache lives.
    std::int64_t mNow = 1000 * kSecond;
    std::shared_ptr<const FontFace> mCourier;
    LineCache mCache{[this] { return mNow; }};
};

TEST_F(LineCacheTest, TheSameRunIsShapedOnce) {
    ShapedLinePtr first = mCache.CachedLine(Run(u"FADE IN:"));
    ShapedLinePtr second = mCache.CachedLine(Run(u"FADE IN:"));
    ASSERT_NE(first, nullptr);
    // The same pointer, not merely an equal line: the second lookup hands out the stored one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(mCache.ShapeCount(), 1u);
    EXPECT_EQ(first->GlyphCount(), 8u);
    // Courier's advance is 0.6 of the size, so 12 points give 7.2 a character and the 10 points of
    // the next test give 6.0.
    EXPECT_NEAR(first->Width(), 8 * 7.2, 1e-4);
}

TEST_F(LineCacheTest, AnotherSizeIsAnotherLine) {
    ShapedLinePtr twelve = mCache.CachedLine(Run(u"FADE IN:"));
    ShapedLinePtr ten = mCache.CachedLine(Run(u"FADE IN:", 10));
    EXPECT_NE(twelve, ten);
    EXPECT_EQ(mCache.ShapeCount(), 2u);
    EXPECT_EQ(mCache.Size(), 2u);
    EXPECT_NEAR(ten->Width(), 8 * 6.0, 1e-4);
}

TEST_F(LineCacheTest, RunWithoutFontHasNoLine) {
    EXPECT_EQ(mCache.CachedLine(RunString{u"abc", nullptr}), nullptr);
}

// Regression: runs whose keys collided shared one line (wrong glyphs and positions).
TEST_F(LineCacheTest, CollidingKeysNeverShareALine) {
    // A key function that answers 42 for every run puts all of them under one key, so a lookup has
    // to compare the run itself. The first and third runs differ in size alone, which shows that
    // the font is compared as well as the characters.
    LineCache colliding([this] { return mNow; },
                        [](const RunString&, const RunFingerprint&) { return std::uint64_t{42}; });
    ShapedLinePtr a = colliding.CachedLine(Run(u"CUT TO:"));
    ShapedLinePtr b = colliding.CachedLine(Run(u"INT. HOUSE"));
    ShapedLinePtr c = colliding.CachedLine(Run(u"CUT TO:", 14));
    EXPECT_EQ(a->GlyphCount(), 7u);
    EXPECT_EQ(b->GlyphCount(), 10u);
    EXPECT_NE(a, c);
    EXPECT_EQ(colliding.CachedLine(Run(u"INT. HOUSE")), b);
    EXPECT_EQ(colliding.Size(), 3u);
}

TEST_F(LineCacheTest, LeastRecentlyUsedLinesGoFirst) {
    mCache.SetBudget(3 * BytesOfALine(4));
    ShapedLinePtr held = mCache.CachedLine(Run(u"AAAA"));
    mCache.CachedLine(Run(u"BBBB"));
    mCache.CachedLine(Run(u"CCCC"));
    mCache.CachedLine(Run(u"AAAA"));  // "BBBB" is now the least recently used
    mCache.CachedLine(Run(u"DDDD"));
    EXPECT_TRUE(mCache.Holds(Run(u"AAAA")));
    EXPECT_FALSE(mCache.Holds(Run(u"BBBB")));
    EXPECT_TRUE(mCache.Holds(Run(u"CCCC")));
    EXPECT_TRUE(mCache.Holds(Run(u"DDDD")));
    // From oldest to newest the lines are now "CCCC", "AAAA", "DDDD". That "CCCC" goes also shows
    // that Holds does not count as a use: had the checks above refreshed the lines they asked for,
    // "AAAA" would be the oldest.
    mCache.CachedLine(Run(u"EEEE"));
    EXPECT_FALSE(mCache.Holds(Run(u"CCCC")));
    EXPECT_TRUE(mCache.Holds(Run(u"AAAA")));
    EXPECT_EQ(mCache.Size(), 3u);
    EXPECT_EQ(held->GlyphCount(), 4u);  // a caller keeps its line
}

// Passing lines (a printout's) stay older than every working line and make room among
// themselves, so the working lines stay; a passing lookup leaves a working line where it stands.
TEST_F(LineCacheTest, PassingLinesMakeRoomAmongThemselves) {
    // Room for three lines: two working ones leave one place, for which the passing lines compete.
    mCache.SetBudget(3 * BytesOfALine(4));
    mCache.CachedLine(Run(u"AAAA"));
    mCache.CachedLine(Run(u"BBBB"));
    mCache.CachedLine(Run(u"PPPP"), LineUse::kPassing);
    mCache.CachedLine(Run(u"QQQQ"), LineUse::kPassing);  // "PPPP" goes, not "AAAA"
    EXPECT_FALSE(mCache.Holds(Run(u"PPPP")));
    EXPECT_TRUE(mCache.Holds(Run(u"QQQQ")));
    EXPECT_TRUE(mCache.Holds(Run(u"AAAA")));
    EXPECT_TRUE(mCache.Holds(Run(u"BBBB")));
    mCache.CachedLine(Run(u"AAAA"), LineUse::kPassing);  // found, still older than "BBBB"
    // The table is full with "QQQQ", "AAAA" and "BBBB". The passing line goes first although it
    // was added last; the next working line then finds no passing line left and takes the place of
    // "AAAA", the oldest working one.
    mCache.CachedLine(Run(u"CCCC"));
    EXPECT_FALSE(mCache.Holds(Run(u"QQQQ")));
    mCache.CachedLine(Run(u"DDDD"));
    EXPECT_FALSE(mCache.Holds(Run(u"AAAA")));
    EXPECT_TRUE(mCache.Holds(Run(u"BBBB")));
    EXPECT_TRUE(mCache.Holds(Run(u"CCCC")));
    EXPECT_TRUE(mCache.Holds(Run(u"DDDD")));
    // Without room and without passing lines to let go, a passing line is handed out unstored.
    mCache.CachedLine(Run(u"PPPP"), LineUse::kPassing);
    EXPECT_FALSE(mCache.Holds(Run(u"PPPP")));
    EXPECT_TRUE(mCache.Holds(Run(u"BBBB")));
    // A working lookup makes a passing line a working one.
    mCache.SetBudget(4 * BytesOfALine(4));
    mCache.CachedLine(Run(u"PPPP"), LineUse::kPassing);
    mCache.CachedLine(Run(u"PPPP"));
    mCache.CachedLine(Run(u"EEEE"));
    EXPECT_TRUE(mCache.Holds(Run(u"PPPP")));
    EXPECT_FALSE(mCache.Holds(Run(u"BBBB")));
    // Nine shapings: "AAAA", "BBBB", "CCCC", "DDDD" and "EEEE" once each, "QQQQ" once, and "PPPP"
    // three times, because it was let go once and once not stored at all.
    EXPECT_EQ(mCache.ShapeCount(), 9u);
}

// A passing line that finds no room leaves the working lines alone, but a budget lowered meanwhile
// is still applied by its lookup.
TEST_F(LineCacheTest, APassingLineWithoutRoomStillAppliesALoweredBudget) {
    mCache.SetBudget(3 * BytesOfALine(4));
    for (const char16_t* text : {u"AAAA", u"BBBB", u"CCCC"}) mCache.CachedLine(Run(text));
    // The three working lines fill the budget, so neither of these is stored and nothing is pushed
    // out for them.
    for (const char16_t* text : {u"PPPP", u"QQQQ"}) mCache.CachedLine(Run(text), LineUse::kPassing);
    EXPECT_EQ(3u, mCache.Size());
    EXPECT_TRUE(mCache.Holds(Run(u"AAAA")));
    mCache.SetBudget(2 * BytesOfALine(4));
    // Three lines are held with room for two. The lookup lets "AAAA" go to meet the new budget,
    // but that leaves no place for "RRRR", which is handed out unstored.
    mCache.CachedLine(Run(u"RRRR"), LineUse::kPassing);
    EXPECT_FALSE(mCache.Holds(Run(u"RRRR")));
    EXPECT_FALSE(mCache.Holds(Run(u"AAAA")));
    EXPECT_TRUE(mCache.Holds(Run(u"BBBB")));
    EXPECT_TRUE(mCache.Holds(Run(u"CCCC")));
    // Filled to exactly its budget the cache counts as within it, so a budget of two lines really
    // holds two.
    EXPECT_EQ(2u * BytesOfALine(4), mCache.HeldBytes());
}

TEST_F(LineCacheTest, ALineLetGoIsShapedAgainIdentically) {
    mCache.SetBudget(BytesOfALine(14));
    const ShapedLinePtr first = mCache.CachedLine(Run(u"(beat) Then...", 14));
    const std::vector<float> before = Flattened(*first);
    // This run has 14 characters too, so there is no room for both.
    mCache.CachedLine(Run(u"something else"));
    EXPECT_FALSE(mCache.Holds(Run(u"(beat) Then...", 14)));
    const ShapedLinePtr again = mCache.CachedLine(Run(u"(beat) Then...", 14));
    // The caller still holds the first line, so its memory cannot have been reused and a different
    // pointer does mean a new line.
    EXPECT_NE(again, first);
    EXPECT_EQ(mCache.ShapeCount(), 3u);
    EXPECT_EQ(Flattened(*again), before);
    EXPECT_EQ(Flattened(*first), before);
}

TEST_F(LineCacheTest, ALineLargerThanTheBudgetIsHandedOutUnstored) {
    mCache.SetBudget(BytesOfALine(4));
    mCache.CachedLine(Run(u"kept"));
    // Letting "kept" go would not make enough room for 35 characters, so the cache must not empty
    // itself in the attempt.
    const ShapedLinePtr large = mCache.CachedLine(Run(u"far too long a line for this budget"));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GlyphCount(), 35u);
    EXPECT_TRUE(mCache.Holds(Run(u"kept")));
    EXPECT_EQ(mCache.Size(), 1u);
}

TEST_F(LineCacheTest, ALoweredBudgetIsAppliedByASweepOnceTheUserIsIdle) {
    const std::u16string runs[] = {u"one1", u"two2", u"thr3", u"fou4", u"fiv5"};
    for (const std::u16string& chars : runs) mCache.CachedLine(Run(chars));
    const std::size_t held = mCache.HeldBytes();
    mCache.SetBudget(2 * BytesOfALine(4));
    EXPECT_EQ(mCache.HeldBytes(), held);  // lowering it releases nothing by itself
    // The last lookup was at 1000 seconds. After 2 idle seconds the sweep does nothing, after 4 it
    // trims, so the idle limit lies between the two. The sweep that found nothing to do must not
    // count as activity, or the second would again see just 2 seconds.
    mNow += 2 * kSecond;
    EXPECT_EQ(mCache.Sweep(), 0u);  // the user is still working
    mNow += 2 * kSecond;
    // Sweep returns the number of lines it let go: five are held, two fit, and the three oldest
    // go.
    EXPECT_EQ(mCache.Sweep(), 3u);
    EXPECT_LE(mCache.HeldBytes(), mCache.Budget());
    EXPECT_TRUE(mCache.Holds(Run(u"fiv5")));
    EXPECT_TRUE(mCache.Holds(Run(u"fou4")));
    EXPECT_EQ(mCache.Sweep(), 0u);
}

TEST_F(LineCacheTest, ClearReleasesEverything) {
    mCache.CachedLine(Run(u"one"));
    mCache.CachedLine(Run(u"two"));
    mCache.Clear();
    EXPECT_EQ(mCache.Size(), 0u);
    EXPECT_EQ(mCache.HeldBytes(), 0u);
    mCache.CachedLine(Run(u"three"));
    EXPECT_EQ(mCache.Size(), 1u);
}

// ---- Cached lines against fresh shaping, over seeded random runs ---------------------------

// Random runs over a small alphabet, so that many repeat exactly and many differ by one unit.
class RandomRuns {
public:
    // A fixed seed repeats the same sequence, so a failure can be found again from the seed and
    // step in its message.
    explicit RandomRuns(unsigned seed) : mRandom(seed) {}
    std::u16string Next() {
        static constexpr char16_t kAlphabet[] = u"aIW fi\u00e9.";
        // Length 0 is included, so empty runs go through the cache too. Very short runs, of which
        // few differ, supply many of the exact repeats.
        std::uniform_int_distribution<int> length(0, 9);
        // The array counts its terminating zero and the distribution includes its upper bound, so
        // the last index is the size less 2: 9 entries give 0 to 7, the eight real characters.
        std::uniform_int_distribution<std::size_t> unit(0, std::size(kAlphabet) - 2);
        std::u16string chars(static_cast<std::size_t>(length(mRandom)), u' ');
        for (char16_t& c : chars) c = kAlphabet[unit(mRandom)];
        return chars;
    }
    // The count must be at least 1, since 0 - 1 would wrap around to the largest index.
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(mRandom);
    }

private:
    std::mt19937 mRandom;
};

struct RandomCase {
    friend void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }
    // Also becomes the end of the test's name, so it must differ between cases and hold nothing
    // but letters, digits and underscores.
    const char* name;
    LineCache::KeyFunction key;
    std::size_t budget;
};

class LineCacheRandomTest : public ::testing::TestWithParam<RandomCase> {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        const std::shared_ptr<const FontFace> courier = FontFace::Open({"Courier Korvel", 0}, 12);
        const std::shared_ptr<const FontFace> sans = FontFace::Open({"DejaVu Sans", 0}, 12);
        ASSERT_NE(courier, nullptr);
        ASSERT_NE(sans, nullptr);
        // Two families at two sizes each: the same characters often come back with another face,
        // and must then get another line.
        mFonts = {courier, courier->AtSize(14), sans, sans->AtSize(9.5)};
    }
    std::vector<std::shared_ptr<const FontFace>> mFonts;
};

// Every line the cache answers measures as fresh shaping of the same characters does, and the
// cache stays within its budget after every lookup.
TEST_P(LineCacheRandomTest, CachedLinesMeasureAsFreshShaping) {
    LineCache cache(&LineCache::SteadyNow, GetParam().key, GetParam().budget);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RandomRuns random(seed);
        for (int step = 0; step < 1500; ++step) {
            const std::u16string chars = random.Next();
            const RunString run{chars, mFonts[random.Pick(mFonts.size())]};
            const ShapedLinePtr cached = cache.CachedLine(run);
            ASSERT_NE(cached, nullptr);
            // Shaped straight from the face, past the cache, as the measure of what the cache
            // should have answered.
            const ShapedLine fresh = run.font->Shape(chars.data(), static_cast<std::int64_t>(chars.size()));
            ASSERT_EQ(Flattened(*cached), Flattened(fresh)) << "seed " << seed << ", step " << step;
            std::vector<float> cachedPositions(chars.size() + 1);
            std::vector<float> freshPositions(chars.size() + 1);
            const auto count = static_cast<std::int64_t>(chars.size());
            // An extra of 3 also takes the lines through the spreading over spaces, which the
            // flattened glyphs do not cover.
            PositionsFromLine(*cached, chars.data(), count, 3, cachedPositions.data());
            PositionsFromLine(fresh, chars.data(), count, 3, freshPositions.data());
            ASSERT_EQ(cachedPositions, freshPositions);
            ASSERT_LE(cache.HeldBytes(), cache.Budget());
        }
    }
    // Four seeds of 1500 steps make 6000 lookups; without a single hit the count would be exactly
    // 6000.
    EXPECT_LT(cache.ShapeCount(), 6000u);  // repeated runs were found
}

// The small budgets make lines come and go all the time. The key functions that collide test the
// comparison behind the key: one puts every run under 7, the other leaves ten keys, for the
// lengths 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineCacheRandomTest,
    ::testing::Values(RandomCase{"RunKey_SmallBudget", &RunKeyOf, 16 * 1024},
                      RandomCase{"RunKey_DefaultBudget", &RunKeyOf, kLineCacheBudgetBytes},
                      RandomCase{"OneKeyForAll",
                                 [](const RunString&, const RunFingerprint&) { return std::uint64_t{7}; },
                                 8 * 1024},
                      RandomCase{"KeyOfTheLengthOnly",
                                 [](const RunString& run, const RunFingerprint&) {
                                     return std::uint64_t{run.chars.size()};
                                 },
                                 kLineCacheBudgetBytes}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return std::string(info.param.name); });

// ---- The sweeper ---------------------------------------------------------------------------

// Lookups on this thread while the sweeper trims on its own, the budget going up and down: every
// line answered is the run's, and the cache ends within its budget.
TEST(LineCacheSweeperTest, LookupsAndSweepsShareTheTable) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const std::shared_ptr<const FontFace> courier = FontFace::Open({"Courier Korvel", 0}, 12);
    ASSERT_NE(courier, nullptr);
    // Every reading of the clock is 4 seconds on: the sweeper always finds the user idle.
    std::atomic<std::int64_t> now{0};
    // The lookups and the sweeper may read the clock at the same time, hence the atomic; +=
    // returns the new value, so no two readings are alike.
    LineCache cache([&now] { return now += 4 * kSecond; }, &RunKeyOf, 4 * 1024);
    cache.Start(0);
    RandomRuns random(99);
    for (int step = 0; step < 4000; ++step) {
        // The budget is 64 KB at steps 0, 200, 400 and 2 KB at 100, 300, 500, so the cache
        // alternately fills up and has far too much. The last change, at step 3900, leaves it at 2
        // KB.
        if (step % 100 == 0) cache.SetBudget(step % 200 == 0 ? 64 * 1024 : 2 * 1024);
        const std::u16string chars = random.Next();
        const ShapedLinePtr line = cache.CachedLine(RunString{chars, courier});
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GlyphCount(), chars.size());
    }
    // The sweeper is ended first, so that the last sweep and the reading of the held bytes have
    // the table to themselves. The sweep is needed because lowering the budget releases nothing by
    // itself.
    cache.Stop();
    cache.Sweep();
    EXPECT_LE(cache.HeldBytes(), cache.Budget());
}

TEST(LineCacheSweeperTest, StartsOnceStopsAndStartsAgain) {
    // Counts readings of the clock, which stand for sweeps as no lookup is made here. Declared
    // before the cache so that it outlives it: the test ends with the sweeper running, and its
    // clock function refers to this.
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
    // Stopping twice has to be harmless, and must not keep the cache from starting again.
    cache.Stop();
    cache.Start();
    EXPECT_TRUE(cache.IsSweeping());
}

// ---- Measuring through the current font ----------------------------------------------------

class MeasurePositionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // The dictionary and the cache are shared by the whole process. Without this a test would
        // measure with the font a previous one installed, or find its lines already shaped. It
        // also leaves no font current, which the test without a font relies on.
        ResetFontDictionary();
        TheLineCache().Clear();
    }
    void TearDown() override { ResetFontDictionary(); }

    void Install(const std::u16string& family, Fixed size) {
        const FontRecord font = NamedFont(family);
        StyleRecord style = SizedStyle(size);
        PortInstallFont(&mDoc, &style, &font);
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_NE(CurrentFontEntry().font, nullptr);
    }

    std::vector<float> Measure(const std::u16string& text, double extra = 0, bool scaled = false) {
        // The -1 shows any position the call did not write.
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
    // Measuring uses a whole advance of 7 here, where a shaped line has 7.2: ten characters end at
    // 70 and not at 72.
    EXPECT_EQ(Measure(u"ABCDEFGHIJ"), Positions({0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70}));
    EXPECT_EQ(TheLineCache().ShapeCount(), shapedBefore);  // no line is built for it
    EXPECT_EQ(MeasureWidthTo(&mDoc, u"ABCDEFGHIJ", 4, false), 28);
}

TEST_F(MeasurePositionsTest, CourierExtraOfSixOverThreeSpaces) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    // The extra of 6 over three spaces is 2 for each: "b" is at 14 + 2 = 16 and the end at 49 + 6
    // = 55.
    EXPECT_EQ(Measure(u"a b c d", 6), Positions({0, 7, 16, 23, 32, 39, 48, 55}));
}

TEST_F(MeasurePositionsTest, ScaledCourierTakesTheAdvanceOfTheScaledLine) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    // The factor holds 2 in its upper 16 bits and 1 in its lower; with it the advance goes from 7
    // to 14.
    mDoc.scaling.factor = (2 << 16) | 1;
    EXPECT_EQ(Measure(u"ABC", 0, true), Positions({0, 14, 28, 42}));
}

TEST_F(MeasurePositionsTest, EmptyRunYieldsOnlyTheWidth) {
    Install(u"Courier Korvel", 12 * kFixedOne);
    EXPECT_EQ(Measure(u""), Positions({0}));
    // The same question by the other route: Courier is measured by multiplying, this font from a
    // shaped line.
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
    // One space takes the whole extra of 6. Index 2 is the "i" right after it and index 4 the end,
    // so both move by the full amount.
    EXPECT_FLOAT_EQ(wider[2], plain[2] + 6);
    EXPECT_FLOAT_EQ(wider[4], plain[4] + 6);
}

TEST_F(MeasurePositionsTest, NoCurrentFontMeasuresZero) {
    // No font was installed. All three positions, the end included, are still written as 0 instead
    // of keeping their -1.
    EXPECT_EQ(Measure(u"ab"), Positions({0, 0, 0}));
}

// ---- Keys, classes, keyboard ---------------------------------------------------------------

TEST(RunKeyTest, HashesAreStableAndDependOnTheCharacters) {
    // Just the given count of characters is read, so the "d" beyond it makes no difference. A
    // count of 0 accepts null and gives the hash of an empty text.
    EXPECT_EQ(HashCharacters(u"abc", 3), HashCharacters(u"abcd", 3));
    EXPECT_NE(HashCharacters(u"abc", 3), HashCharacters(u"abd", 3));
    EXPECT_EQ(HashCharacters(nullptr, 0), HashCharacters(u"", 0));
}

// The reference vectors of SipHash-2-4 with 128-bit output: key 00 01 .. 0f, message 00 01 .. n-1
// (the output bytes read as two little-endian words).
TEST(RunFingerprintTest, SipHashGivesTheReferenceVectors) {
    const struct {
        std::size_t length;
        RunFingerprint expected;
    } cases[] = {
        {0, {0xe6a825ba047f81a3ULL, 0x930255c71472f66dULL}},
        {1, {0x44af996bd8c187daULL, 0x45fc229b11597634ULL}},
        {2, {0xc75da4a48d227781ULL, 0xe4ff0af6de8ba3fcULL}},
    };
    std::uint8_t message[16];
    for (std::uint8_t i = 0; i < 16; ++i) message[i] = i;
    for (const auto& c : cases)
        EXPECT_EQ(SipHash128(message, c.length, 0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL), c.expected)
            << c.length;
}

TEST(RunFingerprintTest, FingerprintsTellRunsApart) {
    EXPECT_EQ(FingerprintCharacters(u"INT. HOUSE"), FingerprintCharacters(std::u16string(u"INT. HOUSE")));
    EXPECT_NE(FingerprintCharacters(u"INT. HOUSE"), FingerprintCharacters(u"INT. HOUSF"));
    // The length is given explicitly because a view made from the literal alone would stop at the
    // zero. A run ending in a zero character must differ from the run without it, and a single
    // zero from the empty run.
    EXPECT_NE(FingerprintCharacters(u"a"), FingerprintCharacters(std::u16string_view(u"a\0", 2)));
    EXPECT_NE(FingerprintCharacters(u""), FingerprintCharacters(std::u16string_view(u"\0", 1)));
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

// Letter case does not matter, and Devanagari in the name comes before Courier: "Courier
// Devanagari" is 8, not 6. Monospace decides just where the name does not: "Monaco" is 1 but
// "courier" stays 6. "Korvel" in the name adds 0x80, so 6, 8 and 2 become 0x86, 0x88 and 0x82.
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
    // The face is still the proportional one; the identifier alone turns class 2 into class 1, and
    // IsFixedPitchFont follows it. 1'500'000 further down is outside the range that does this, so
    // the class is 2 again.
    entry.identifier = 1000;
    FontRecord record;
    // A record, when given, also receives the class and the family name; null asks for the class
    // alone.
    EXPECT_EQ(GetFontClass(entry, &record), 1);
    EXPECT_EQ(record.fontValue6, 1);
    EXPECT_EQ(FontRecordName(record), "DejaVu Sans");
    EXPECT_TRUE(IsFixedPitchFont(entry));
    entry.identifier = 1'500'000;
    EXPECT_EQ(GetFontClass(entry, nullptr), 2);
}

TEST(KeyboardTest, LocaleCodeIsTheLowByteOfTheInstalledLanguage) {
    // With no source set the code falls back to 9. From 0x0419 the low byte, 0x19, is kept.
    SetKeyboardLanguageSource({});
    EXPECT_EQ(KeyboardLocaleCode(), 9);
    SetKeyboardLanguageSource([] { return 0x0419; });
    EXPECT_EQ(KeyboardLocaleCode(), 0x19);
    // The source is shared by the process, so it is taken away again for whatever runs next.
    SetKeyboardLanguageSource({});
}

}  // namespace
}  // namespace TextEngine
