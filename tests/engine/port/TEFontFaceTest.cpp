/*
 * Follows a font request, a family with traits, to a file, then to a face of a given size, and on
 * to shaped glyphs. Shape may take a shortcut for printable ASCII while ShapeFully goes through
 * HarfBuzz; the later tests hold the two equal and check ShapesPlainAsciiNominally, which tells
 * whether a face allows the shortcut. Results depend on the fonts installed, and a face that
 * cannot be opened comes back null.
 */
#include "engine/port/detail/TEFontFace.h"

#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace TextEngine {
namespace {

TEST(FontFaceTest, ApplicationFacesResolveToTheirRegisteredFiles) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const std::string folder = PortTest::kCourierPrimeFolder;
    // The family is spelled in three letter cases to show that the lookup ignores case, while the
    // traits alone pick among the four files.
    const struct {
        const char* family;
        int traits;
        const char* file;
    } cases[] = {
        {"Courier Korvel", 0, "Courier Prime.otf"},
        {"courier korvel", kTraitBold, "Courier Prime Bold.otf"},
        {"Courier Korvel", kTraitItalic, "Courier Prime Italic.otf"},
        {"COURIER KORVEL", kTraitBold | kTraitItalic, "Courier Prime Bold Italic.otf"},
    };
    for (const auto& c : cases) {
        const FontFileLocation location = ResolveFontFile({c.family, c.traits});
        EXPECT_EQ(location.path, folder + c.file) << c.family << " " << c.traits;
        EXPECT_EQ(location.index, 0);
    }
}

TEST(FontFaceTest, OtherFamiliesResolveThroughFontconfig) {
    const FontFileLocation location = ResolveFontFile({"DejaVu Sans Mono", 0});
    // Fatal, because the face opened next needs a real path.
    ASSERT_FALSE(location.path.empty());
    auto face = FontFace::OpenFile({"DejaVu Sans Mono", 0}, location, 10);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsMonospace());
    EXPECT_FALSE(face->IsScreenplayFace());
    EXPECT_EQ(face->GetFileFamily(), "DejaVu Sans Mono");
    EXPECT_GT(face->GetAscent(), 0);
    EXPECT_GT(face->GetDescent(), 0);
    // Every advance the same: 0.602 em in this face.
    const std::vector<ShapedGlyph> glyphs = face->Shape(u"iW", 2).Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[0].advance, glyphs[1].advance);
    // At size 10 an advance of 0.602 em is 6.02, so two glyphs make 12.04.
    EXPECT_NEAR(face->Shape(u"iW", 2).Width(), 2 * 6.02, 0.01);
}

TEST(FontFaceTest, ShapesWithLigaturesOff) {
    auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
    // With ligatures on, a font may merge these letters into fewer glyphs. Three glyphs with
    // clusters 0, 1 and 2 keep one glyph per character, so an index inside the word has an offset
    // of its own.
    const ShapedLine line = face->Shape(u"ffi", 3);
    const std::vector<ShapedGlyph> glyphs = line.Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(glyphs[i].cluster, i);
    EXPECT_EQ(line.OffsetOfIndex(0), 0);
    EXPECT_FLOAT_EQ(line.OffsetOfIndex(1), glyphs[1].x);
    // Index 3 is one past the last character and gives the line's end.
    EXPECT_EQ(line.OffsetOfIndex(3), line.Width());
}

TEST(FontFaceTest, AnotherSizeScalesEveryMeasure) {
    auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
    // The new face keeps the file location and changes only the size, so going from 12 to 24
    // doubles the ascent and the widths. A size of 0 gives null, as does a file that does not
    // exist.
    auto doubled = face->AtSize(24);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->GetLocation(), face->GetLocation());
    EXPECT_DOUBLE_EQ(doubled->GetAscent(), 2 * face->GetAscent());
    EXPECT_NEAR(doubled->Shape(u"Wave", 4).Width(), 2 * face->Shape(u"Wave", 4).Width(), 1e-9);
    EXPECT_EQ(face->AtSize(0), nullptr);
    EXPECT_EQ(FontFace::OpenFile({"x", 0}, {"/nonexistent.ttf", 0}, 12), nullptr);
}

TEST(FontFaceTest, EmptyTextShapesToNothing) {
    auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
    // A null text counts as empty even with a count of 3, and a count of 0 does so even with a
    // text.
    EXPECT_TRUE(face->Shape(nullptr, 3).IsEmpty());
    EXPECT_EQ(face->Shape(u"abc", 0).Width(), 0);
}

// A line of printable ASCII is given its glyphs without HarfBuzz where the file shapes those
// characters nominally; it must come out exactly as HarfBuzz shapes it, in every face, also in
// faces that kern or substitute (where the check refuses the shortcut).
TEST(FontFaceTest, PlainAsciiLinesShapeAsHarfBuzzShapesThem) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const FontRequest requests[] = {
        {"Courier Korvel", 0},
        {"Courier Korvel", kTraitBold},
        {"Courier Korvel", kTraitItalic},
        {"Courier Korvel", kTraitBold | kTraitItalic},
        {"DejaVu Sans", 0},
        {"DejaVu Sans Mono", 0},
        {"DejaVu Serif", kTraitItalic},
    };
    // The fixed seed repeats the same lines on each run, so a failure can be reproduced with the
    // same standard library; another library's distributions may draw different lines.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> length(1, 90);
    std::uniform_int_distribution<int> character(0x20, 0x7E);
    // Chosen lines come first: pairs that fonts tend to kern, letters that tend to form ligatures,
    // and one-character lines. The random ones bring the total to 306.
    std::vector<std::u16string> lines = {
        u"AV To Wa ff fi", u"INT. KITCHEN - NIGHT", u"(beat)", u"12:30 -- ...", u" ", u"~"};
    for (int i = 0; i < 300; ++i) {
        std::u16string line(static_cast<std::size_t>(length(random)), u' ');
        for (char16_t& c : line) c = static_cast<char16_t>(character(random));
        lines.push_back(line);
    }
    for (const FontRequest& request : requests) {
        const auto face = FontFace::Open(request, 12);
        ASSERT_NE(face, nullptr) << request.family;
        for (const std::u16string& text : lines) {
            const auto count = static_cast<std::int64_t>(text.size());
            const ShapedLine fast = face->Shape(text.data(), count);
            const ShapedLine full = face->ShapeFully(text.data(), count);
            const std::vector<ShapedGlyph> a = fast.Glyphs();
            const std::vector<ShapedGlyph> b = full.Glyphs();
            // Fatal, since the loop indexes both lists by the length of the first.
            ASSERT_EQ(a.size(), b.size()) << request.family;
            for (std::size_t g = 0; g < a.size(); ++g) {
                EXPECT_EQ(a[g].glyph, b[g].glyph) << request.family << " glyph " << g;
                EXPECT_EQ(a[g].cluster, b[g].cluster) << request.family << " glyph " << g;
                // Positions are compared exactly, without a tolerance, because the shortcut may
                // not move a glyph even by a rounding error.
                EXPECT_EQ(a[g].x, b[g].x) << request.family << " glyph " << g;
                EXPECT_EQ(a[g].advance, b[g].advance) << request.family << " glyph " << g;
            }
            EXPECT_EQ(fast.Width(), full.Width()) << request.family;
        }
    }
    // The screenplay faces are the ones printing needs it for.
    EXPECT_TRUE(FontFace::Open({"Courier Korvel", 0}, 12)->ShapesPlainAsciiNominally());
}

// Whether a face answers nominally is the same whether or not it has shaping tables (a face
// without them is answered without shaping): every ordered pair of printable ASCII shaped by
// HarfBuzz gives each character its glyph and advance alone.
TEST(FontFaceTest, ThePlainAsciiAnswerIsWhatShapingEveryPairGives) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const FontRequest requests[] = {
        {"Courier Korvel", 0}, {"Courier Korvel", kTraitBold}, {"Courier Korvel", kTraitBold | kTraitItalic},
        {"DejaVu Sans", 0},    {"DejaVu Sans Mono", 0},        {"DejaVu Serif", kTraitItalic},
    };
    for (const FontRequest& request : requests) {
        const auto face = FontFace::Open(request, 12);
        ASSERT_NE(face, nullptr) << request.family;
        // Starts true and turns false at the first pair that differs, which also ends both loops;
        // a face that passes goes through all 95 times 95, or 9025, pairs.
        bool nominal = true;
        for (char16_t first = 0x20; first <= 0x7E && nominal; ++first) {
            const ShapedLine alone = face->ShapeFully(&first, 1);
            for (char16_t second = 0x20; second <= 0x7E && nominal; ++second) {
                const char16_t pair[] = {first, second};
                const std::vector<ShapedGlyph> glyphs = face->ShapeFully(pair, 2).Glyphs();
                // The second glyph must start exactly where the first one's own advance ends, so
                // kerning shows as a shifted x or a changed advance, and a substitution as another
                // glyph or another count.
                nominal = glyphs.size() == 2 && glyphs[0].x == 0 &&
                          glyphs[0].glyph == alone.Glyphs()[0].glyph &&
                          glyphs[0].advance == alone.Glyphs()[0].advance &&
                          glyphs[1].glyph == face->ShapeFully(&second, 1).Glyphs()[0].glyph &&
                          glyphs[1].x == glyphs[0].advance;
            }
        }
        // Equality tests both directions: a face that shapes pairs nominally must say so, and one
        // that does not must deny it.
        EXPECT_EQ(face->ShapesPlainAsciiNominally(), nominal) << request.family << " " << request.traits;
    }
}

// A kerned pair is kerned: the face that kerns it is shaped by HarfBuzz, never by its nominal glyphs.
TEST(FontFaceTest, AFaceThatKernsPlainAsciiIsShapedFully) {
    const auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
    const ShapedLine pair = face->Shape(u"AV", 2);
    // The sum of the letters shaped alone is the width without kerning. Font files differ in their
    // kerning, so equal widths skip the test instead of failing it.
    const double apart = face->Shape(u"A", 1).Width() + face->Shape(u"V", 1).Width();
    if (pair.Width() == apart) GTEST_SKIP() << "this DejaVu Sans does not kern AV";
    EXPECT_FALSE(face->ShapesPlainAsciiNominally());
}

}  // namespace
}  // namespace TextEngine
