/*
 * Tests a table that maps a font family and one of four faces to a file path. Add fills it, Find
 * wants the exact face, and FindBest takes a style word and settles for a close face when the
 * exact one is absent. One table is shared by the process through a singleton; the other tests
 * build their own, so they do not affect one another.
 */
#include "Common/Fonts/KVAppFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Face = KVAppFonts::Face;

KVAppFonts::FaceFile File(const char* family, Face face, const char* path) {
    KVAppFonts::FaceFile file;
    file.family = family;
    file.face = face;
    file.path = path;
    return file;
}

// Only the two lowest bits count, 0x1 for bold and 0x2 for italic: 0x8004 has neither and is
// regular, 0x10007 has both.
TEST(KVAppFonts, FaceOfAStyleWordUsesOnlyBoldAndItalic) {
    struct Case {
        std::int32_t style;
        Face face;
    };
    const Case cases[] = {
        {0, Face::kRegular},      {0x1, Face::kBold},       {0x2, Face::kItalic},
        {0x3, Face::kBoldItalic}, {0x8004, Face::kRegular}, {0x10007, Face::kBoldItalic},
    };
    for (const Case& c : cases) EXPECT_EQ(c.face, KVAppFonts::FaceForStyle(c.style)) << c.style;
}

// With only regular and bold present, italic falls back to regular and bold italic to bold, so the
// weight is kept and the slant given up. An unknown family has no fallback and gives null.
TEST(KVAppFonts, FindBestFallsBackToTheClosestFace) {
    KVAppFonts fonts;
    fonts.Add(File("Sans Devanagari Korvel", Face::kRegular, "/r.ttf"));
    fonts.Add(File("Sans Devanagari Korvel", Face::kBold, "/b.ttf"));
    struct Case {
        std::int32_t style;
        const char* path;
    };
    const Case cases[] = {{0, "/r.ttf"}, {0x1, "/b.ttf"}, {0x2, "/r.ttf"}, {0x3, "/b.ttf"}};
    for (const Case& c : cases) {
        const KVAppFonts::FaceFile* file = fonts.FindBest("Sans Devanagari Korvel", c.style);
        ASSERT_NE(nullptr, file) << c.style;
        EXPECT_EQ(c.path, file->path) << c.style;
    }
    EXPECT_EQ(nullptr, fonts.FindBest("Courier Korvel", 0));
    EXPECT_EQ(nullptr, fonts.Find("Sans Devanagari Korvel", Face::kItalic));
}

// Adding a face that the family already has replaces its path, so three additions leave two faces.
// Family names are compared with their case.
TEST(KVAppFonts, KeepsOneFilePerFaceAndFamiliesInOrder) {
    KVAppFonts fonts;
    fonts.Add(File("Courier Korvel", Face::kRegular, "/old.otf"));
    fonts.Add(File("Sans Mono CJK Korvel", Face::kRegular, "/cjk.ttc"));
    fonts.Add(File("Courier Korvel", Face::kRegular, "/new.otf"));
    EXPECT_EQ(2u, fonts.GetFaces().size());
    EXPECT_EQ("/new.otf", fonts.Find("Courier Korvel", Face::kRegular)->path);
    EXPECT_EQ((std::vector<std::string>{"Courier Korvel", "Sans Mono CJK Korvel"}), fonts.GetFamilies());
    EXPECT_TRUE(fonts.Contains("Courier Korvel"));
    EXPECT_FALSE(fonts.Contains("courier korvel"));
}

TEST(KVAppFonts, TheProcessTableStartsEmpty) {
    // Drops what an earlier test in the same process may have put into the shared table; the
    // second reset leaves nothing behind for later ones.
    KVAbstractSingleton<KVAppFonts>::Reset();
    EXPECT_TRUE(KVAbstractSingleton<KVAppFonts>::GetInstance().GetFaces().empty());
    KVAbstractSingleton<KVAppFonts>::Reset();
}

}  // namespace
