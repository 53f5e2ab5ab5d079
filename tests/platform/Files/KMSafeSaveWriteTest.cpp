// Safe saves of large contents on real files: the file syncs in the background while the content
// is made, a producer may start over, a failure leaves the old file, and a replaced file that is
// no regular file does not hold the save up. Saves that return once their content is made, with
// the writes, the flush and the rename left to the save thread: the file takes the bytes of the
// call there, a failure there leaves the old file whole and no temporary, and any later save,
// left-over clean-up or process end waits for them. Such saves that hand their content's kept
// pieces by reference: the file takes every piece in order, however many, kept or copied; the
// pieces without a keeper may change as soon as the call returns; each keeper is held until the
// save thread is done with it, whether the save succeeded or failed, and no longer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVPendingSave.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Files/KVSaveThread.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMDeferredBytes.h"
#include "tests/support/KVHeldSaveThread.h"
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
    KVFileSpec TargetSpec() const { return KVFileSpec(Target()); }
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

// Counts the calls of a pending save's finish and the threads they came on.
struct FinishedCalls {
    std::atomic<int> count{0};
    std::atomic<bool> onCallersThread{false};
    KVPendingSave::Finished Callback() {
        const std::thread::id caller = std::this_thread::get_id();
        return [this, caller] {
            if (std::this_thread::get_id() == caller) onCallersThread = true;
            ++count;
        };
    }
};

// Small and large contents (the large one also syncs in the background while written), each
// changed by the caller at once after the call: the file takes the bytes of the call.
TEST_F(KMSafeSaveWriteTest, TheFileTakesTheBytesOfTheCallOnTheSaveThread) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{5}, std::size_t{376 * 1024}, std::size_t{3 << 20}}) {
        SCOPED_TRACE(size);
        std::string bytes = Content(size, 'n');
        const std::string expected = bytes;
        FinishedCalls calls;
        const std::shared_ptr<KVPendingSave> pending =
            KVSafeSave::WriteBytesLater(TargetSpec(), bytes, calls.Callback());
        bytes.assign(bytes.size(), 'z');
        bytes.clear();
        bytes.shrink_to_fit();
        pending->Wait();
        EXPECT_TRUE(pending->IsFinished());
        EXPECT_EQ(ReadWholeFile(Target()), expected);
        EXPECT_EQ(OtherEntries(), 0);
        EXPECT_EQ(calls.count, 1);
        EXPECT_FALSE(calls.onCallersThread);
    }
}

// The replaced file's mode carries over, taken on the save thread after the content is written.
TEST_F(KMSafeSaveWriteTest, TheReplacedFilesModeCarriesOver) {
    for (const std::filesystem::perms mode :
         {std::filesystem::perms(0640), std::filesystem::perms(0600), std::filesystem::perms(0664)}) {
        std::filesystem::permissions(Target(), mode);
        KVSafeSave::WriteBytesLater(TargetSpec(), Content(70'000, 'm'))->Wait();
        EXPECT_EQ(std::filesystem::status(Target()).permissions() & std::filesystem::perms::all, mode);
        EXPECT_EQ(ReadWholeFile(Target()), Content(70'000, 'm'));
    }
}

// A rename refused after the call returned (a folder in the file's place): the failure is the
// pending save's, at every wait; the folder stays and no temporary is left.
TEST_F(KMSafeSaveWriteTest, AFailureAfterTheCallReturnedLeavesTheOldEntryAndNoTemporary) {
    std::filesystem::remove(Target());
    std::filesystem::create_directory(Target());
    std::ofstream((std::filesystem::path(Target()) / "keep").string()) << "x";
    for (const std::size_t size : {std::size_t{100}, std::size_t{2 << 20}}) {
        SCOPED_TRACE(size);
        FinishedCalls calls;
        std::shared_ptr<KVPendingSave> pending;
        ASSERT_NO_THROW(pending =
                            KVSafeSave::WriteBytesLater(TargetSpec(), Content(size, 'f'), calls.Callback()));
        EXPECT_THROW(pending->Wait(), KVFileException);
        EXPECT_THROW(pending->Wait(), KVFileException);
        EXPECT_TRUE(std::filesystem::is_directory(Target()));
        EXPECT_EQ(ReadWholeFile((std::filesystem::path(Target()) / "keep").string()), "x");
        EXPECT_EQ(OtherEntries(), 0);
        EXPECT_EQ(calls.count, 1);
    }
}

// What goes wrong before the hand-over throws in the call, as for the waited saves.
TEST_F(KMSafeSaveWriteTest, AFailureBeforeTheHandOverThrowsInTheCall) {
    const KVFileSpec gone(mDir.File("gone/Act.kvx"));
    EXPECT_THROW(KVSafeSave::WriteBytesLater(gone, "new"), KVFileException);
    const auto failing = [](const KVSafeSave::ByteSink& sink, const KVSafeSave::Restart&) {
        sink("part of it");
        throw KVFileException("the content cannot be made");
    };
    EXPECT_THROW(KVSafeSave::WriteAsMadeLater(TargetSpec(), failing), KVFileException);
    EXPECT_EQ(ReadWholeFile(Target()), "the old content");
    EXPECT_EQ(OtherEntries(), 0);
}

// Every kind of save made while others are still finishing waits for them: the saves end in
// the order they were made, and none meets another's temporary.
TEST_F(KMSafeSaveWriteTest, ASaveWhileOthersAreFinishingWaitsForThem) {
    using Save = std::function<void(const KVFileSpec&, const std::string&)>;
    struct Case {
        const char* name;
        Save save;
    };
    const std::vector<Case> cases{
        {"waited bytes",
         [](const KVFileSpec& spec, const std::string& bytes) { KVSafeSave::WriteBytes(spec, bytes); }},
        {"waited pieces",
         [](const KVFileSpec& spec, const std::string& bytes) {
             KVSafeSave::WritePieces(spec, [&bytes](const KVSafeSave::ByteSink& sink) { sink(bytes); });
         }},
        {"another later save",
         [](const KVFileSpec& spec, const std::string& bytes) {
             KVSafeSave::WriteBytesLater(spec, bytes)->Wait();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<KVPendingSave>> pending;
        for (int round = 0; round < 12; ++round)
            pending.push_back(
                KVSafeSave::WriteBytesLater(TargetSpec(), Content(40'000 + round * 1'000, 'p')));
        const std::string last = Content(123'457, 'l');
        c.save(TargetSpec(), last);
        for (const auto& save : pending) {
            EXPECT_TRUE(save->IsFinished());
            EXPECT_NO_THROW(save->Wait());
        }
        EXPECT_EQ(ReadWholeFile(Target()), last);
        EXPECT_EQ(OtherEntries(), 0);
    }
}

// The clean-up of a killed save's temporary (at an open) never removes the temporary of a save
// still finishing.
TEST_F(KMSafeSaveWriteTest, TheLeftOverCleanUpLeavesAFinishingSaveItsTemporary) {
    for (int round = 0; round < 20; ++round) {
        const std::string bytes = Content(200'000 + round, 'c');
        const std::shared_ptr<KVPendingSave> pending = KVSafeSave::WriteBytesLater(TargetSpec(), bytes);
        KVSaveTemporary::RemoveLeftOver(Target());
        ASSERT_NO_THROW(pending->Wait());
        EXPECT_EQ(ReadWholeFile(Target()), bytes);
    }
    EXPECT_EQ(OtherEntries(), 0);
}

// A process that ends right after the call (a quit) still replaces the file: the end of the
// process waits for the save thread. Run in a child of its own; the folder is the parent's.
TEST_F(KMSafeSaveWriteTest, AProcessEndingRightAfterTheCallStillReplacesTheFile) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kFolderVariable = "KORVEL_SAVE_LATER_TEST_FOLDER";
    const std::string saved = Content(3 << 20, 'q');
    const char* inherited = std::getenv(kFolderVariable);
    const std::string target = inherited ? (std::filesystem::path(inherited) / "Act.kvx").string() : Target();
    ::setenv(kFolderVariable, mDir.Path().c_str(), 0);
    EXPECT_EXIT(
        {
            // The save thread is kept busy before the save's flush and rename, well past the end.
            KVSaveThread::Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); },
                               KVSaveThread::Kind::kCleanUp);
            KVSafeSave::WriteBytesLater(KVFileSpec(target), saved);
            // The child's own folder (it ran the set-up again) goes; the end skips destructors.
            std::error_code error;
            std::filesystem::remove_all(mDir.Path(), error);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv(kFolderVariable);
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EQ(ReadWholeFile(Target()), saved);
    EXPECT_EQ(OtherEntries(), 0);
}

// One piece of a content: its bytes in a block of their own, handed with the block as keeper
// or without one.
struct Piece {
    std::shared_ptr<std::string> block;
    bool kept = false;
};

// `count` pieces of sizes about `size` (some empty, some just under and over the size from which
// kept pieces are taken by reference), every third one without a keeper, from the seed.
std::vector<Piece> MakePieces(int count, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    const std::size_t edge = KMDeferredBytes::kSharedBytes;
    const std::size_t sizes[] = {0, 1, edge - 1, edge, edge + 1, size, 2 * size + 3};
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        const std::size_t length = sizes[random() % std::size(sizes)];
        auto block = std::make_shared<std::string>(length, static_cast<char>('a' + i % 26));
        for (std::size_t at = 0; at < length; at += 61) (*block)[at] = static_cast<char>('0' + random() % 10);
        pieces.push_back({std::move(block), i % 3 != 0});
    }
    return pieces;
}

// Few pieces and many (more than the system writes in one call, and more than it takes at
// once), small and large; after the call the caller overwrites the pieces it handed without a
// keeper and lets go of its own hold on the kept ones, before the save thread writes anything.
TEST_F(KMSafeSaveWriteTest, TheFileTakesEveryPieceInOrderAndTheKeepersLastAsLongAsTheSave) {
    const struct {
        int count;
        std::size_t size;
    } cases[] = {{0, 0}, {1, 100'000}, {7, 3'000}, {300, 2'000}, {1'500, 1'200}, {40, 200'000}};
    unsigned seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " pieces of about " + std::to_string(c.size));
        std::vector<Piece> pieces = MakePieces(c.count, c.size, seed++);
        std::string expected;
        std::vector<std::weak_ptr<std::string>> keepers;
        for (const Piece& piece : pieces) {
            expected += *piece.block;
            if (piece.kept) keepers.push_back(piece.block);
        }
        kvtest::HeldSaveThread held;
        const std::shared_ptr<KVPendingSave> pending =
            KVSafeSave::WriteSharedLater(TargetSpec(), [&pieces](const KVSafeSave::SharedSink& sink) {
                for (const Piece& piece : pieces)
                    sink(*piece.block, piece.kept ? std::shared_ptr<const void>(piece.block) : nullptr);
            });
        for (Piece& piece : pieces)
            if (!piece.kept) piece.block->assign(piece.block->size(), 'z');
        pieces.clear();
        EXPECT_FALSE(pending->IsFinished());
        held.Release();
        pending->Wait();
        EXPECT_EQ(expected, ReadWholeFile(Target()));
        EXPECT_EQ(0, OtherEntries());
        for (const std::weak_ptr<std::string>& keeper : keepers) EXPECT_TRUE(keeper.expired());
    }
}

// A content that fails after kept pieces were handed, and a rename refused on the save thread
// (a folder in the file's place): the old entry stays, no temporary is left, and the keepers are
// let go.
TEST_F(KMSafeSaveWriteTest, AFailedSaveLetsGoOfItsKeepersAndLeavesTheOldFile) {
    auto block = std::make_shared<std::string>(50'000, 'k');
    const std::weak_ptr<std::string> keeper = block;
    EXPECT_THROW(KVSafeSave::WriteSharedLater(TargetSpec(),
                                              [&block](const KVSafeSave::SharedSink& sink) {
                                                  sink(*block, block);
                                                  throw std::runtime_error("the content failed");
                                              }),
                 std::runtime_error);
    EXPECT_EQ("the old content", ReadWholeFile(Target()));
    EXPECT_EQ(0, OtherEntries());
    block.reset();
    EXPECT_TRUE(keeper.expired());

    std::filesystem::remove(Target());
    std::filesystem::create_directory(Target());
    block = std::make_shared<std::string>(50'000, 'r');
    const std::weak_ptr<std::string> renamed = block;
    std::shared_ptr<KVPendingSave> pending;
    ASSERT_NO_THROW(pending = KVSafeSave::WriteSharedLater(
                        TargetSpec(), [&block](const KVSafeSave::SharedSink& sink) { sink(*block, block); }));
    block.reset();
    EXPECT_THROW(pending->Wait(), KVFileException);
    EXPECT_TRUE(std::filesystem::is_directory(Target()));
    EXPECT_EQ(0, OtherEntries());
    EXPECT_TRUE(renamed.expired());
}

}  // namespace
