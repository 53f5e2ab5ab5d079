// Saves that hand their content's kept pieces by reference and leave the writes to the save
// thread: the file takes every piece in order however many there are, kept or copied; the pieces
// without a keeper may change as soon as the call returns; each keeper is held until the save
// thread is done with it, whether the save succeeded or failed, and no longer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVPendingSave.h"
#include "Common/Files/KVSafeSave.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/detail/KMDeferredBytes.h"
#include "tests/support/KVHeldSaveThread.h"
#include "tests/support/KVTestSupport.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

class KMSharedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        std::ofstream(Target(), std::ios::binary) << "the old content";
    }
    std::string Target() const { return mDir.File("Act.kvx"); }
    KVFileSpec TargetSpec() const { return KVFileSpec(Target()); }
    int OtherEntries() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(mDir.Path()))
            if (entry.path().filename() != "Act.kvx") ++count;
        return count;
    }
    kvtest::TempDir mDir;
};

// Few pieces and many (more than the system writes in one call, and more than it takes at
// once), small and large; after the call the caller overwrites the pieces it handed without a
// keeper and lets go of its own hold on the kept ones, before the save thread writes anything.
TEST_F(KMSharedSaveTest, TheFileTakesEveryPieceInOrderAndTheKeepersLastAsLongAsTheSave) {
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
TEST_F(KMSharedSaveTest, AFailedSaveLetsGoOfItsKeepersAndLeavesTheOldFile) {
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
