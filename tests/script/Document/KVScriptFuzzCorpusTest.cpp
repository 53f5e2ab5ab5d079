// Replays the seed corpus of each screenplay fuzz target through the entry function the fuzzer
// runs, so that every seed (and every finding added once fixed) keeps being read or refused
// soundly; and checks that the seeds the program's own writers make read whole.

#include "tests/script/support/SCFuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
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

// Each record kind of the side data, its seed and seeds damaged so that they still read whole
// (values other than a new object's), cut short at many lengths: a refused record leaves its
// target as it was before the read. Before, a cut index-card preferences record left the font
// of the record read.
TEST(ScriptFuzzSideData, EveryKindCutShortOrDamagedLeavesItsTargetAsItWas) {
    const scfuzz::SCFuzzProgram program;
    std::mt19937 random(67);
    const auto cuts = [](const scfuzz::Bytes& record, const std::string& what) {
        // Every length of a short record, some 60 spread over a long one; the selector byte stays.
        const std::size_t step = std::max<std::size_t>(1, record.size() / 60);
        for (std::size_t length = 1; length < record.size(); length += step) {
            const scfuzz::Verdict verdict = scfuzz::ReadSideDataRecord(record.data(), length);
            EXPECT_FALSE(scfuzz::IsFault(verdict))
                << what << " cut to " << length << " of " << record.size() << ": " << scfuzz::NameOf(verdict);
        }
    };
    const std::vector<scfuzz::Bytes> seeds = scfuzz::SideDataSeeds();
    for (std::size_t kind = 0; kind < seeds.size(); ++kind) {
        const scfuzz::Bytes& seed = seeds[kind];
        const std::string name = "kind " + std::to_string(kind);
        cuts(seed, name);
        for (int round = 0; round < 40 && seed.size() > 1; ++round) {
            scfuzz::Bytes damaged = seed;
            for (int n = 0; n < 1 + round % 3; ++n)
                damaged[1 + random() % (damaged.size() - 1)] = static_cast<std::uint8_t>(random());
            const scfuzz::Verdict verdict = scfuzz::ReadSideDataRecord(damaged.data(), damaged.size());
            const std::string what = name + " damaged in round " + std::to_string(round);
            EXPECT_FALSE(scfuzz::IsFault(verdict)) << what << ": " << scfuzz::NameOf(verdict);
            if (verdict == scfuzz::Verdict::kRead) cuts(damaged, what);
        }
    }
}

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
