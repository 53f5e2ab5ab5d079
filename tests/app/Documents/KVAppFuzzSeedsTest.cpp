// Replays the seeds of the native file's, the boards' and the RTF reader's fuzz targets with the
// program's own parts installed, as the fuzz targets run them: "DisplayBoards", "TagData" and every
// other element go to the readers the program uses, which the libraries' own replays (without the
// program's script parts) never reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Documents/KVAppDocumentParts.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "tests/boards/support/BDFuzzEntries.h"
#include "tests/interchange/support/ICRTFFuzzEntry.h"
#include "tests/xml/support/XMLFuzzEntry.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Corpus {
    const char* folder;
    scfuzz::Verdict (*entry)(const std::uint8_t*, std::size_t);
};

class KVAppFuzzSeedsTest : public testing::TestWithParam<Corpus> {
protected:
    void SetUp() override {
        KVAppDocumentParts::Install();
        KVAppScriptPartsFactory::Install();
        mProgram = std::make_unique<bdfuzz::BDFuzzProgram>();
    }
    void TearDown() override {
        mProgram.reset();
        KVAppScriptPartsFactory::Uninstall();
    }

private:
    std::unique_ptr<bdfuzz::BDFuzzProgram> mProgram;
};

TEST_P(KVAppFuzzSeedsTest, EverySeedIsReadOrRefusedWithoutAFault) {
    int seeds = 0;
    int read = 0;
    const std::filesystem::path folder = std::filesystem::path(KORVEL_SOURCE_DIR) / GetParam().folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
        const scfuzz::Verdict verdict = GetParam().entry(bytes.data(), bytes.size());
        EXPECT_FALSE(scfuzz::IsFault(verdict)) << entry.path().filename() << ": " << scfuzz::NameOf(verdict);
        ++seeds;
        read += verdict == scfuzz::Verdict::kRead;
    }
    EXPECT_GT(seeds, 0);
    EXPECT_GT(read, 0) << "no seed reads whole";
}

// The RTF target's seeds, each read as the target reads it (into plain text and into a text
// document) and to its end. The fuzz program had no dialog factory for an import's progress
// display, so the target stopped at its first input.
TEST(KVAppRTFFuzzSeedsTest, EverySeedIsReadToItsEnd) {
    KVAppDocumentParts::Install();
    KVAppScriptPartsFactory::Install();
    {
        const bdfuzz::BDFuzzProgram program;
        int seeds = 0;
        const std::filesystem::path folder =
            std::filesystem::path(KORVEL_SOURCE_DIR) / "tests/interchange/data/rtf-corpus";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::vector<std::uint8_t> bytes = ReadFile(entry.path());
            bool read = false;
            EXPECT_NO_THROW(read = icfuzz::ReadRTF(bytes.data(), bytes.size())) << entry.path().filename();
            EXPECT_TRUE(read) << entry.path().filename();
            ++seeds;
        }
        EXPECT_GT(seeds, 0);
    }
    KVAppScriptPartsFactory::Uninstall();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, KVAppFuzzSeedsTest,
    testing::Values(Corpus{"tests/xml/data/native-file-corpus", &xmlfuzz::ReadNativeFile},
                    Corpus{"tests/boards/data/board_items_fuzz-corpus", &bdfuzz::PasteBoardItems},
                    Corpus{"tests/boards/data/drag_ids_fuzz-corpus", &bdfuzz::DropDraggedIDs}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
