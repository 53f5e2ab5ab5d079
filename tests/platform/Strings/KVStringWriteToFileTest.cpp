// KVString::WriteToFile over the Linux file system.
#include "Common/Strings/KVString.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "Common/Files/KVFileSpec.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A file that cannot be opened reads as an empty string, so tests that expect no file ask the file
// system instead.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KVStringWriteToFileTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::Install(); }
    kvtest::TempDir mDir;
};

TEST_F(KVStringWriteToFileTest, CreatesTheFileWithExactlyTheBytes) {
    const std::string path = mDir.File("notes.txt");
    KVString("Caf\xC3\xA9\nline\r\n").WriteToFile(KVFileSpec(path));
    const std::string bytes = ReadAll(path);
    // The text goes out without any conversion: the two UTF-8 bytes c3 a9 stay as they are, the
    // bare line feed stays 0a and the return with line feed stays 0d 0a.
    EXPECT_EQ(kvtest::ToHex(bytes.data(), bytes.size()), "43 61 66 c3 a9 0a 6c 69 6e 65 0d 0a");
}

TEST_F(KVStringWriteToFileTest, ReplacesTheWholeContentsOfAnExistingFile) {
    const std::string path = mDir.File("old.txt");
    // Longer than the new text on purpose: without truncation, the 5 bytes of "short" would be
    // followed by the rest of these 26.
    std::ofstream(path, std::ios::binary) << "a much longer earlier text";
    KVString("short").WriteToFile(KVFileSpec(path));
    EXPECT_EQ(ReadAll(path), "short");
}

TEST_F(KVStringWriteToFileTest, EmptyTextCreatesNothing) {
    const std::string path = mDir.File("empty.txt");
    KVString().WriteToFile(KVFileSpec(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The second half covers a file that exists: writing an empty text must not truncate it
    // either.
    std::ofstream(path, std::ios::binary) << "kept";
    KVString().WriteToFile(KVFileSpec(path));
    EXPECT_EQ(ReadAll(path), "kept");
}

TEST_F(KVStringWriteToFileTest, MissingFolderWritesNothingAndDoesNotThrow) {
    const std::string path = mDir.File("missing/file.txt");
    EXPECT_NO_THROW(KVString("text").WriteToFile(KVFileSpec(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A file spec without a path is also passed over without an exception.
    EXPECT_NO_THROW(KVString("text").WriteToFile(KVFileSpec()));
}

}  // namespace
