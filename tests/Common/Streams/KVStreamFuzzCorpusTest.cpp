// Replays the seed corpus of each framework stream fuzz target through the entry function the
// fuzzer runs, so that every seed (and every crash input added once fixed) keeps being read safely.

#include "tests/support/KVStreamFuzzEntries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The name serves twice: it picks the seed folder and, without its hyphens, becomes the test's
// name suffix.
struct FuzzCorpus {
    const char* name;
    void (*entry)(const std::uint8_t*, std::size_t);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FuzzCorpus. Without it a failure would show the struct as raw bytes.
void PrintTo(const FuzzCorpus& corpus, std::ostream* out) {
    *out << corpus.name;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes from being translated on platforms that do so. A file that
    // cannot be opened yields an empty vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StreamFuzzCorpus : public ::testing::TestWithParam<FuzzCorpus> {};

TEST_P(StreamFuzzCorpus, EverySeedIsReadWithoutAnEscapingError) {
    // The name "data-file" leads to the folder "data-file-corpus". A missing folder makes
    // directory_iterator throw, which fails the test.
    const std::filesystem::path folder =
        std::filesystem::path(KORVEL_TEST_DATA_DIR) / (std::string(GetParam().name) + "-corpus");
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::uint8_t> bytes = FileBytes(entry.path());
        EXPECT_NO_THROW(GetParam().entry(bytes.data(), bytes.size())) << entry.path().filename();
        ++seeds;
    }
    // With an empty folder the loop body would not run and the test would pass without having read
    // anything.
    EXPECT_GT(seeds, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, StreamFuzzCorpus,
                         ::testing::Values(FuzzCorpus{"primitives", kvfuzz::ReadPrimitives},
                                           FuzzCorpus{"data-file", kvfuzz::ReadDataFile},
                                           FuzzCorpus{"stream-object", kvfuzz::ReadStreamObject}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept hyphens in parameter names, so
                             // "data-file" turns into "datafile". Names must remain distinct after
                             // this step.
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
