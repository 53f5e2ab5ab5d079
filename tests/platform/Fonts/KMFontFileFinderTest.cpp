/*
 * Looks up installed font files by file name, and by PostScript name for a face within a file, and
 * checks the path, face index and family found. Look-ups run on their own, against one shared
 * listing, or in folders the caller names. The Courier Prime and Noto fonts must be installed.
 */
#include "platform/Fonts/KMFontFileFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/KVTestSupport.h"

namespace {

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(KMFontFileFinder, FindsASingleFaceFileByName) {
    auto found = KMFontFileFinder::Find("Courier Prime.otf");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ("Courier Prime.otf", FileName(found->path));
    EXPECT_TRUE(std::filesystem::exists(found->path));
    EXPECT_EQ(0, found->index);
    EXPECT_EQ("Courier Prime", found->family);
}

TEST(KMFontFileFinder, FindsAFaceInsideACollectionByPostScriptName) {
    auto found = KMFontFileFinder::Find("NotoSansCJK-Regular.ttc", "NotoSansMonoCJKsc-Regular");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ("NotoSansCJK-Regular.ttc", FileName(found->path));
    EXPECT_EQ("Noto Sans Mono CJK SC", found->family);
    // An index above 0 shows that the PostScript name picked the face, not its place as the
    // collection's first.
    EXPECT_GT(found->index, 0);
}

TEST(KMFontFileFinder, AnswersNothingForMissingFilesAndFaces) {
    EXPECT_FALSE(KMFontFileFinder::Find("No Such Font.otf").has_value());
    EXPECT_FALSE(KMFontFileFinder::Find("").has_value());
    // The file exists but holds no such face: the answer is empty, with no fallback to the face it
    // does hold.
    EXPECT_FALSE(KMFontFileFinder::Find("Courier Prime.otf", "NoSuchFace-Regular").has_value());
}

// One listing read for many look-ups answers each as a look-up of its own does.
TEST(KMFontFileFinder, ALookUpInOneListingAnswersAsALookUpOfItsOwn) {
    const KMFontFileFinder::Listing listing;
    // The first four cases find a face; the last three find none, so agreement on failure is
    // compared too.
    const std::pair<const char*, const char*> cases[] = {
        {"Courier Prime.otf", ""},
        {"Courier Prime Bold Italic.otf", ""},
        {"NotoSansCJK-Regular.ttc", "NotoSansMonoCJKsc-Regular"},
        {"NotoSansCJK-Bold.ttc", "NotoSansMonoCJKsc-Bold"},
        {"Courier Prime.otf", "NoSuchFace-Regular"},
        {"No Such Font.otf", ""},
        {"", ""}};
    for (const auto& [file, face] : cases) {
        const auto alone = KMFontFileFinder::Find(file, face);
        const auto shared = KMFontFileFinder::Find(listing, file, face);
        ASSERT_EQ(alone.has_value(), shared.has_value()) << file;
        // Both answers are empty here, by the assertion above, and must not be dereferenced.
        if (!alone) continue;
        EXPECT_EQ(alone->path, shared->path) << file;
        EXPECT_EQ(alone->index, shared->index) << file;
        EXPECT_EQ(alone->family, shared->family) << file;
        EXPECT_EQ(alone->listed, shared->listed) << file;
    }
}

TEST(KMFontFileFinder, SearchesFoldersWhenFontconfigDoesNotListTheFile) {
    auto listed = KMFontFileFinder::Find("NotoSansDevanagari-Bold.ttf");
    ASSERT_TRUE(listed.has_value());
    kvtest::TempDir dir;
    // The copy lies two levels down, so the search has to descend into subfolders.
    std::filesystem::create_directories(dir.Path() / "deep" / "er");
    const auto copy = dir.Path() / "deep" / "er" / "NotoSansDevanagari-Bold.ttf";
    std::filesystem::copy_file(listed->path, copy);
    auto found = KMFontFileFinder::FindInFolders({dir.Path().string()}, "NotoSansDevanagari-Bold.ttf");
    ASSERT_TRUE(found.has_value());
    // The installed file has the same name, so only the full path shows that the given folder was
    // searched.
    EXPECT_EQ(copy.string(), found->path);
    EXPECT_EQ("Noto Sans Devanagari", found->family);
    // Courier Prime is installed but not in this folder, so it stays unfound.
    EXPECT_FALSE(KMFontFileFinder::FindInFolders({dir.Path().string()}, "Courier Prime.otf").has_value());
    // A folder that does not exist gives an empty answer, not an exception.
    EXPECT_FALSE(KMFontFileFinder::FindInFolders({(dir.Path() / "missing").string()}, "x.ttf").has_value());
}

TEST(KMFontFileFinder, FontFoldersIncludeTheSystemFolder) {
    const auto folders = KMFontFileFinder::GetFontFolders();
    EXPECT_NE(folders.end(), std::find(folders.begin(), folders.end(), "/usr/share/fonts"));
}

}  // namespace
