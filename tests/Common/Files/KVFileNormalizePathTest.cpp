// Lexical path normalisation before a path becomes a file URL.
#include <gtest/gtest.h>

#include "Common/Files/KVFileSystemFactory.h"

TEST(KVFileNormalizePathTest, Table) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/../c", "/a//c"},  // a removed step leaves its separator behind
        {"/a/./b", "/a//b"},
        {"/a/b", "/a/b"},
        {"", ""},
        {"/", "/"},
        {"a/b/", "a/b/"},
        {"a//b", "a//b"},  // empty steps are kept as the separators around them
        {"C:\\x\\..\\y", "C:\\\\y"},
        {"/a\\b/../c", "/a\\/c"},
        // Regressions: these used to name another file.
        {"a/../b", "b"},       // was "a//b"
        {"a/b/../../c", "c"},  // was "a/c"
        {"../x", "../x"},      // was "/x": a relative path became absolute
        {"./a", "a"},          // was "/a"
        {"../../x", "../../x"},
        {"a/../../x", "../x"},
        {"/..", "/"},  // nothing above the root
        {"/a/../../b", "///b"},
        {"a/b/..", "a/"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, KVFileSystemFactory::NormalizePath(c.path)) << c.path;
}
