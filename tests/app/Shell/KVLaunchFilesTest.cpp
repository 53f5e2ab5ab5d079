// The files named on the command line: the program's name, the conversion options with their
// folders, the PDF export's option with its target and other options are not files; after "--"
// everything is.
#include "app/Shell/KVLaunchFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KVLaunchFilesTest, TakesTheFileArgumentsInOrder) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"korvel"}, {}},
        {{}, {}},
        {{"korvel", "a.kvx", "/tmp/b.kvx"}, {"a.kvx", "/tmp/b.kvx"}},
        {{"korvel", "--kvr-src", "old", "--kvr-dest", "new"}, {}},
        {{"korvel", "--kvr-src", "old", "a.kvx", "--kvr-dest"}, {"a.kvx"}},
        {{"korvel", "--verbose", "a.kvx", "-"}, {"a.kvx", "-"}},
        {{"korvel", "--", "--kvr-src", "-x.kvx"}, {"--kvr-src", "-x.kvx"}},
        {{"korvel", "", "a.kvx"}, {"a.kvx"}},
        {{"korvel", "--export-pdf", "out.pdf", "a.kvx"}, {"a.kvx"}},
        {{"korvel", "a.kvx", "--export-pdf", "out.pdf"}, {"a.kvx"}},
        {{"korvel", "--export-pdf"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.files, KVLaunchFiles::FromArguments(c.arguments)) << testing::PrintToString(c.arguments);
    }
}

}  // namespace
