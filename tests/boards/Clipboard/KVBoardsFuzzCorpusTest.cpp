// Replays the seed corpus of the boards' fuzz targets through the entry the fuzzer runs, so every
// seed (and every finding added once fixed) keeps being read or refused with the board unchanged;
// and checks that the seeds the boards' own writers make are taken whole.
#include "tests/boards/support/BDFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Corpus {
    const char* folder;
    scfuzz::Verdict (*entry)(const std::uint8_t*, std::size_t);
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KVBoardsFuzzCorpusTest : public testing::TestWithParam<Corpus> {
protected:
    void SetUp() override { mProgram = std::make_unique<bdfuzz::BDFuzzProgram>(); }
    void TearDown() override { mProgram.reset(); }

private:
    std::unique_ptr<bdfuzz::BDFuzzProgram> mProgram;
};

TEST_P(KVBoardsFuzzCorpusTest, EverySeedIsTakenOrRefusedWithTheBoardUnchanged) {
    int seeds = 0;
    int read = 0;
    const std::filesystem::path folder = std::filesystem::path(KORVEL_TEST_DATA_DIR) / GetParam().folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
        const scfuzz::Verdict verdict = GetParam().entry(bytes.data(), bytes.size());
        EXPECT_FALSE(scfuzz::IsFault(verdict)) << entry.path().filename() << ": " << scfuzz::NameOf(verdict);
        ++seeds;
        read += verdict == scfuzz::Verdict::kRead;
    }
    EXPECT_GT(seeds, 0);
    EXPECT_GT(read, 0) << "no seed is taken whole";
}

INSTANTIATE_TEST_SUITE_P(Targets, KVBoardsFuzzCorpusTest,
                         testing::Values(Corpus{"board_items_fuzz-corpus", &bdfuzz::PasteBoardItems},
                                         Corpus{"drag_ids_fuzz-corpus", &bdfuzz::DropDraggedIDs}),
                         [](const auto& info) { return std::string(info.param.folder).substr(0, 5); });

// The writers' seeds go to a scratch folder, or to KORVEL_FUZZ_SEED_FOLDER when it is set (to
// refresh the checked-in corpora in tests/boards/data).
TEST(KVBoardsFuzzSeedsTest, TheWritersSeedsAreTakenWhole) {
    const bdfuzz::BDFuzzProgram program;
    const char* chosen = std::getenv("KORVEL_FUZZ_SEED_FOLDER");
    const std::filesystem::path folder = chosen
                                             ? std::filesystem::path(chosen)
                                             : std::filesystem::temp_directory_path() / "korvel-board-seeds";
    bdfuzz::WriteSeeds(folder);
    const std::vector<std::uint8_t> items = ReadFile(folder / "board_items_fuzz-corpus" / "two-cards");
    EXPECT_EQ(scfuzz::Verdict::kRead, bdfuzz::PasteBoardItems(items.data(), items.size()));
    const std::vector<std::uint8_t> ids = ReadFile(folder / "drag_ids_fuzz-corpus" / "two-ids");
    // The ids are of another script's cards: read, though they match no card on a fresh board.
    EXPECT_FALSE(scfuzz::IsFault(bdfuzz::DropDraggedIDs(ids.data(), ids.size())));
}

}  // namespace
