// The conversion log: one line per document that did not convert, added to what the log held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Documents/KVConversionLog.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Runs AppendFailure on a temporary folder and compares the whole log, read back as raw bytes,
// with the exact text expected. The folder is a member of the fixture and SetUp installs the
// platform first, so each test starts with no log of its own.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KVConversionLogTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::Install(); }

    kvtest::TempDir mFolder;
};

TEST_F(KVConversionLogTest, EachFailureAddsALineToWhatTheLogHeld) {
    const std::filesystem::path log = mFolder.Path() / KVConversionLog::kFileName;
    KVConversionLog::AppendFailure(mFolder.Path().string(), "First.kvr");
    // The line break goes before an entry, not after it, so a log begun by a failure opens with an
    // empty line.
    EXPECT_EQ("\n\"First.kvr\" did not convert", ReadFile(log));
    KVConversionLog::AppendFailure(mFolder.Path().string(), "Caf\xC3\xA9.kvr");
    EXPECT_EQ("\n\"First.kvr\" did not convert\n\"Caf\xC3\xA9.kvr\" did not convert", ReadFile(log));
}

TEST_F(KVConversionLogTest, AnExistingLogIsKeptAndAFolderThatIsGoneIsNoError) {
    const std::filesystem::path log = mFolder.Path() / KVConversionLog::kFileName;
    { std::ofstream(log, std::ios::binary) << "Converted \"A.kvr\""; }
    KVConversionLog::AppendFailure(mFolder.Path().string(), "B.kvr");
    EXPECT_EQ("Converted \"A.kvr\"\n\"B.kvr\" did not convert", ReadFile(log));
    // A missing folder is not created for the log: the call returns quietly and "gone" still does
    // not exist.
    EXPECT_NO_THROW(KVConversionLog::AppendFailure((mFolder.Path() / "gone").string(), "C.kvr"));
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "gone"));
}

}  // namespace
