// Safe saves of large contents on real files: the file syncs in the background while the content
// is made, a producer may start over, a failure leaves the old file, and a replaced file that is
// no regular file does not hold the save up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/detail/KMBackgroundSync.h"
#include "tests/support/KVTestSupport.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A content of `size` bytes that differs from place to place, marked with `mark`.
std::string Content(std::size_t size, char mark) {
    std::string bytes(size, mark);
    for (std::size_t i = 0; i < size; i += 97) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// Hands `bytes` in pieces of `step`.
void HandInPieces(const KVSafeSave::ByteSink& sink, std::string_view bytes, std::size_t step) {
    for (std::size_t at = 0; at < bytes.size(); at += step) sink(bytes.substr(at, step));
}

class KMSafeSaveWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        std::ofstream(Target(), std::ios::binary) << "the old content";
    }
    std::string Target() const { return mDir.File("Act.kvx"); }
    // The folder's entries other than the target (a temporary left behind).
    int OtherEntries() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(mDir.Path()))
            if (entry.path().filename() != "Act.kvx") ++count;
        return count;
    }
    kvtest::TempDir mDir;
};

TEST_F(KMSafeSaveWriteTest, LargeContentMadeInPiecesReplacesTheFile) {
    const std::string content = Content(3 * 1024 * 1024 + 17, 'x');
    KVSafeSave::WriteAsMade(KVFileSpec(Target()),
                            [&](const KVSafeSave::ByteSink& sink, const KVSafeSave::Restart&) {
                                HandInPieces(sink, content, 64 * 1024 + 3);
                            });
    EXPECT_EQ(ReadWholeFile(Target()), content);
    EXPECT_EQ(OtherEntries(), 0);
}

// Restarting after bytes went to the disk (several background syncs' worth) keeps only the
// bytes handed after it, longer or shorter.
TEST_F(KMSafeSaveWriteTest, ARestartDropsTheBytesHandedBefore) {
    for (const std::size_t after : {std::size_t{10}, std::size_t{5 * 1024 * 1024}}) {
        const std::string first = Content(2 * 1024 * 1024, 'f');
        const std::string second = Content(after, 's');
        KVSafeSave::WriteAsMade(KVFileSpec(Target()),
                                [&](const KVSafeSave::ByteSink& sink, const KVSafeSave::Restart& restart) {
                                    HandInPieces(sink, first, 300 * 1024);
                                    restart();
                                    HandInPieces(sink, second, 300 * 1024);
                                });
        EXPECT_EQ(ReadWholeFile(Target()), second) << after;
    }
}

TEST_F(KMSafeSaveWriteTest, AProducerThatFailsLeavesTheOldFile) {
    const std::string content = Content(2 * 1024 * 1024, 'x');
    EXPECT_THROW(KVSafeSave::WriteAsMade(KVFileSpec(Target()),
                                         [&](const KVSafeSave::ByteSink& sink, const KVSafeSave::Restart&) {
                                             HandInPieces(sink, content, 128 * 1024);
                                             throw std::runtime_error("the content failed");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(Target()), "the old content");
    EXPECT_EQ(OtherEntries(), 0);
}

// The replaced file's mode carries over whether the writer flushed its content (bytes made in
// pieces) or left the flush to the replacing (a writer of its own), and whether the mode is the
// one a new file gets or another (then taken after the content was written).
TEST_F(KMSafeSaveWriteTest, TheReplacedFilesModeCarriesOverOnEitherRoad) {
    namespace fs = std::filesystem;
    for (const auto mode : {0600, 0640, 0644, 0755, 0444}) {
        fs::permissions(Target(), static_cast<fs::perms>(mode));
        const std::string content = Content(1000 + static_cast<std::size_t>(mode), 'm');
        KVSafeSave::WriteBytes(KVFileSpec(Target()), content, true);
        EXPECT_EQ(static_cast<int>(fs::status(Target()).permissions() & fs::perms::mask), mode) << mode;
        EXPECT_EQ(ReadWholeFile(Target()), content) << mode;
        KVSafeSave::Write(
            KVFileSpec(Target()),
            [](KVFile& temporary) { std::ofstream(temporary.GetPath(), std::ios::binary) << "written"; },
            true);
        EXPECT_EQ(static_cast<int>(fs::status(Target()).permissions() & fs::perms::mask), mode) << mode;
        EXPECT_EQ(ReadWholeFile(Target()), "written") << mode;
        EXPECT_EQ(OtherEntries(), 0) << mode;
    }
    fs::permissions(Target(), fs::perms::owner_read | fs::perms::owner_write);
}

// The replaced file is held open across the rename only when it is a regular file: a FIFO in
// its place (opened for reading it would wait for a writer) is replaced at once.
TEST_F(KMSafeSaveWriteTest, AFifoInPlaceOfTheFileIsReplacedWithoutWaiting) {
    std::filesystem::remove(Target());
    ASSERT_EQ(::mkfifo(Target().c_str(), 0644), 0);
    KVSafeSave::WriteBytes(KVFileSpec(Target()), "new");
    EXPECT_TRUE(std::filesystem::is_regular_file(Target()));
    EXPECT_EQ(ReadWholeFile(Target()), "new");
}

// The background sync reports its first failure and can be asked again after finishing.
TEST(KMBackgroundSyncTest, FailuresAreAnsweredAndRequestsStartAgain) {
    {
        KMBackgroundSync sync(-1);
        EXPECT_EQ(sync.Finish(), 0);
        sync.Request();
        sync.Request();
        EXPECT_EQ(sync.Finish(), EBADF);
    }
    kvtest::TempDir dir;
    const std::string path = dir.File("f");
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    {
        KMBackgroundSync sync(descriptor);
        for (int round = 0; round < 3; ++round) {
            ASSERT_EQ(::write(descriptor, "abc", 3), 3);
            sync.Request();
            EXPECT_EQ(sync.Finish(), 0);
        }
        // Destroyed with a request under way: it waits for it.
        sync.Request();
    }
    ::close(descriptor);
    EXPECT_EQ(ReadWholeFile(path), "abcabcabc");
}

}  // namespace
