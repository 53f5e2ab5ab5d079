// Replays the seed corpus of the stream fuzz target through the same entry function, so that every
// seed (and every crash input added to it once fixed) keeps ending with its expected status, and
// every seed that reads whole saves, reads again and saves again to the same bytes.

#include "engine/stream/detail/TEStreamWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KORVEL_TEST_DATA_DIR) / "stream-corpus";

std::map<std::string, TextEngine::Status> ExpectedStatuses() {
    std::map<std::string, TextEngine::Status> expected;
    std::ifstream in(kCorpus / "expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        TextEngine::Status status = 0;
        if (fields >> name >> status) expected[name] = status;
    }
    return expected;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StreamCorpus, EverySeedEndsWithItsExpectedStatus) {
    const auto expected = ExpectedStatuses();
    ASSERT_FALSE(expected.empty());
    for (const auto& [name, status] : expected) {
        const std::vector<std::uint8_t> bytes = FileBytes(kCorpus / name);
        EXPECT_FALSE(bytes.empty()) << name;
        const StreamWalk walk = WalkStream(bytes.data(), bytes.size());
        EXPECT_EQ(walk.status, status) << name;
        EXPECT_NE(walk.resave, Resave::kDifferent) << name << " does not save to stable bytes";
    }
}

TEST(StreamCorpus, EverySeedHasAnExpectedStatus) {
    const auto expected = ExpectedStatuses();
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string name = entry.path().filename().string();
        if (name == "expected.txt") continue;
        EXPECT_TRUE(expected.count(name)) << name << " is not listed in expected.txt";
    }
}

}  // namespace
}  // namespace TextEngine::Testing
