// What the command line asks of a conversion: the folder after each option's first occurrence,
// and the folder entries that are legacy documents.
#include "app/Shell/KVConversionRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/KVTestSupport.h"

namespace {

// Matching is by the whole argument and by case, so "--KVR-SRC", "--kvr-src=old" and a leading
// space do not count as the option. Whatever follows the option is taken as the folder, even
// another option: "--kvr-src --kvr-dest" answers "--kvr-dest".
TEST(KVConversionRequestTest, TheFolderIsTheArgumentAfterTheOptionsFirstOccurrence) {
    struct Case {
        std::vector<std::string> arguments;
        // No value means that the option is absent or is the last argument.
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {{"korvel", "--kvr-src", "old"}, "old"},
        {{"korvel", "--kvr-src", "first", "--kvr-src", "second"}, "first"},
        {{"korvel", "--kvr-src", "--kvr-dest"}, "--kvr-dest"},
        {{"korvel", "--kvr-src"}, std::nullopt},
        {{"korvel", "old", "--kvr-src"}, std::nullopt},
        {{"korvel", "--KVR-SRC", "old"}, std::nullopt},
        {{"korvel", "--kvr-src=old"}, std::nullopt},
        {{"korvel", " --kvr-src", "old"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.folder, KVConversionRequest::FolderAfter(c.arguments, "--kvr-src"))
            << testing::PrintToString(c.arguments);
    }
}

// The leading dot wins over the extension, so ".hidden.kvr" is refused, and a bare "kvr" has no
// extension at all.
TEST(KVConversionRequestTest, ALegacyDocumentHasTheExtensionKvrExactlyAndIsNotHidden) {
    struct Case {
        const char* name;
        bool legacy;
    };
    const Case cases[] = {
        {"a.kvr", true},  {"Old Draft.v2.kvr", true}, {"B.KVR", false},
        {"a.Kvr", false}, {"notes.txt", false},       {"a.kvx", false},
        {"kvr", false},   {"a.kvr.bak", false},       {".hidden.kvr", false},
        {".kvr", false},  {"a.kvr ", false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.legacy, KVConversionRequest::IsLegacyFileName(c.name)) << c.name;
}

TEST(KVConversionRequestTest, TheFolderListsItsOwnLegacyDocumentsInNameOrderAsAbsolutePaths) {
    kvtest::TempDir folder;
    for (const char* name : {"b.kvr", "a.kvr", "B.KVR", "notes.txt", ".hidden.kvr", "Z.kvr"})
        std::ofstream(folder.Path() / name) << name;
    std::filesystem::create_directory(folder.Path() / "sub");
    // A legacy name one level down, which must stay out of the list because subfolders are not
    // searched.
    std::ofstream(folder.Path() / "sub" / "c.kvr") << "below";

    // Name order is by character code, where capitals come before small letters, so "Z.kvr"
    // precedes "a.kvr".
    const std::vector<std::string> expected{folder.File("Z.kvr"), folder.File("a.kvr"), folder.File("b.kvr")};
    EXPECT_EQ(expected, KVConversionRequest::ListLegacyFiles(folder.Path().string()));
    // A relative folder is taken from the current directory.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back below before the
    // remaining checks and later tests.
    std::filesystem::current_path(folder.Path().parent_path());
    // The trailing "/." must vanish from the results: they are compared with the same absolute
    // paths as before.
    EXPECT_EQ(expected, KVConversionRequest::ListLegacyFiles(folder.Path().filename().string() + "/."));
    std::filesystem::current_path(previous);
    // A folder that is missing and a path that names a file both give an empty list, not an
    // exception.
    EXPECT_EQ(std::vector<std::string>{}, KVConversionRequest::ListLegacyFiles(folder.File("missing")));
    EXPECT_EQ(std::vector<std::string>{}, KVConversionRequest::ListLegacyFiles(folder.File("notes.txt")));
}

}  // namespace
