#include "engine/port/detail/TEFontFace.h"

#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace TextEngine {
namespace {

TEST(FontFaceTest, ApplicationFacesResolveToTheirRegisteredFiles) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const std::string folder = PortTest::kCourierPrimeFolder;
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
    EXPECT_NEAR(face->Shape(u"iW", 2).Width(), 2 * 6.02, 0.01);
}

TEST(FontFaceTest, ShapesWithLigaturesOff) {
    auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
    const ShapedLine line = face->Shape(u"ffi", 3);
    const std::vector<ShapedGlyph> glyphs = line.Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(glyphs[i].cluster, i);
    EXPECT_EQ(line.OffsetOfIndex(0), 0);
    EXPECT_FLOAT_EQ(line.OffsetOfIndex(1), glyphs[1].x);
    EXPECT_EQ(line.OffsetOfIndex(3), line.Width());
}

TEST(FontFaceTest, AnotherSizeScalesEveryMeasure) {
    auto face = FontFace::Open({"DejaVu Sans", 0}, 12);
    ASSERT_NE(face, nullptr);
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
    EXPECT_TRUE(face->Shape(nullptr, 3).IsEmpty());
    EXPECT_EQ(face->Shape(u"abc", 0).Width(), 0);
}

}  // namespace
}  // namespace TextEngine
