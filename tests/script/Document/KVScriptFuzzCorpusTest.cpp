// Replays the seed corpus of each screenplay fuzz target through the entry function the fuzzer
// runs, so that every seed (and every finding added once fixed) keeps being read or refused
// soundly; and checks that the seeds the program's own writers make read whole.

#include "tests/script/support/SCFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/script/support/SCFuzzProgram.h"
#include "tests/script/support/SCFuzzRoundTrip.h"
#include "tests/support/KVTestSupport.h"

namespace scfuzz {
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.corpus;
}
}  // namespace scfuzz

namespace {

using FuzzCorpus = scfuzz::Target;

struct Replay {
    int seeds = 0;
    int read = 0;
};

// Every file of the folder through the entry: none may end in a fault.
Replay ReplayFolder(const FuzzCorpus& corpus, const std::filesystem::path& folder) {
    Replay replay;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = scfuzz::ReadSeed(entry.path());
        const scfuzz::Verdict verdict = corpus.entry(bytes.data(), bytes.size());
        EXPECT_FALSE(scfuzz::IsFault(verdict)) << entry.path().filename() << ": " << scfuzz::NameOf(verdict);
        ++replay.seeds;
        if (verdict == scfuzz::Verdict::kRead) ++replay.read;
    }
    return replay;
}

class ScriptFuzzCorpus : public ::testing::TestWithParam<FuzzCorpus> {
protected:
    void SetUp() override { mProgram = std::make_unique<scfuzz::SCFuzzProgram>(); }
    void TearDown() override { mProgram.reset(); }

private:
    std::unique_ptr<scfuzz::SCFuzzProgram> mProgram;
};

TEST_P(ScriptFuzzCorpus, EverySeedIsReadOrRefusedWithoutAFault) {
    const Replay replay =
        ReplayFolder(GetParam(), std::filesystem::path(KORVEL_TEST_DATA_DIR) / GetParam().corpus);
    EXPECT_GT(replay.seeds, 0);
    EXPECT_GT(replay.read, 0) << "no seed reads whole";
}

INSTANTIATE_TEST_SUITE_P(Targets, ScriptFuzzCorpus, ::testing::ValuesIn(scfuzz::kTargets),
                         [](const auto& info) {
                             std::string name = info.param.corpus;
                             std::erase(name, '-');
                             return name;
                         });

// Before, bytes the program wrote were cut to the input limit when read back, so a small record
// that rightly writes more than that (a folded run of fonts) was reported as unstable.
TEST(ScriptFuzzRoundTrip, ReadsBackEveryByteWritten) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, scfuzz::kMaxInput, scfuzz::kMaxInput + 1,
                                   4 * scfuzz::kMaxInput + 3}) {
        scfuzz::Bytes written(size);
        for (std::size_t i = 0; i < size; ++i) written[i] = static_cast<std::uint8_t>(i * 7);
        EXPECT_EQ(written, scfuzz::BytesOf(scfuzz::BlockOf(written))) << size;
    }
}

// Before, a styled scrap the reader refused was compared with a fresh scrap's record, and a fresh
// scrap has no text to write: the check asserted, and the paste fuzzer stopped at such an input.
TEST(ScriptFuzzRoundTrip, ARefusedStyledScrapIsARefusal) {
    const scfuzz::SCFuzzProgram program;
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {}, {0, 0}, {0, 0, 0, 1, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 9}};
    for (int kind = 0; kind < scfuzz::PasteKindCount(); ++kind) {
        for (const std::vector<std::uint8_t>& bytes : damaged) {
            std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(kind)};
            input.insert(input.end(), bytes.begin(), bytes.end());
            const scfuzz::Verdict verdict = scfuzz::PasteData(input.data(), input.size());
            EXPECT_FALSE(scfuzz::IsFault(verdict)) << kind << ": " << scfuzz::NameOf(verdict);
        }
    }
}

class ScriptFuzzSeeds : public ::testing::Test {
protected:
    void SetUp() override { mProgram = std::make_unique<scfuzz::SCFuzzProgram>(); }
    void TearDown() override { mProgram.reset(); }

private:
    std::unique_ptr<scfuzz::SCFuzzProgram> mProgram;
};

// The writers' seeds go to a scratch folder, or to KORVEL_FUZZ_SEED_FOLDER when it is set (to
// refresh the checked-in corpora: tests/script/data). Each reads whole, but the drop carrying
// tags, which a text without a tag manager refuses.
TEST_F(ScriptFuzzSeeds, EveryTargetGetsSeedsThatReadWhole) {
    const kvtest::TempDir scratch;
    const char* wanted = std::getenv("KORVEL_FUZZ_SEED_FOLDER");
    const std::filesystem::path folder = wanted ? std::filesystem::path(wanted) : scratch.Path();
    ASSERT_EQ(38, scfuzz::SideDataKindCount());
    scfuzz::WriteSeeds(folder);
    for (const FuzzCorpus& corpus : scfuzz::kTargets) {
        const Replay replay = ReplayFolder(corpus, folder / corpus.corpus);
        const int refused = corpus.entry == scfuzz::PasteData ? 1 : 0;
        EXPECT_EQ(replay.seeds - refused, replay.read) << corpus.corpus;
    }
}

}  // namespace
