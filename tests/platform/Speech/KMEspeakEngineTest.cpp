// Tests of the espeak-ng speech engine: its voices when the library loads, and no voices (and no
// ending of the process) when the library or its data cannot be found.
#include "platform/Speech/KMEspeakEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/KVTestSupport.h"

namespace {

constexpr const char* kMissingLibrary = "libkorvel-no-such-speech.so.1";

TEST(KMEspeakEngineTest, TheInstalledLibraryListsItsVoicesOrderedByName) {
    const KMEspeakEngine engine;
    ASSERT_TRUE(engine.IsAvailable()) << "espeak-ng is installed by scripts/install-deps.sh";
    const std::vector<KVTextToSpeechEngine::Voice>& voices = engine.GetVoices();
    ASSERT_FALSE(voices.empty());
    for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_LE(voices[i - 1].name, voices[i].name);
    for (const KVTextToSpeechEngine::Voice& voice : voices) {
        EXPECT_FALSE(voice.id.empty());
        EXPECT_FALSE(voice.name.empty());
    }
}

TEST(KMEspeakEngineTest, EachVoiceIsFoundByItsNameAndItsIdentifier) {
    const KMEspeakEngine engine;
    std::map<std::string, std::string> firstIdOfName;
    for (const KVTextToSpeechEngine::Voice& voice : engine.GetVoices())
        firstIdOfName.emplace(voice.name, voice.id);
    ASSERT_FALSE(firstIdOfName.empty());
    for (const auto& [name, id] : firstIdOfName) {
        EXPECT_EQ(engine.GetVoiceName(id), name) << id;
        EXPECT_EQ(engine.GetVoiceId(name), id) << name;
    }
    EXPECT_EQ(engine.GetVoiceName("com.apple.speech.synthesis.voice.Alex"),
              "com.apple.speech.synthesis.voice.Alex");
    EXPECT_EQ(engine.GetVoiceId("No Such Voice"), "No Such Voice");
}

TEST(KMEspeakEngineTest, AMissingLibraryGivesNoVoicesAndNamesPassThrough) {
    const KMEspeakEngine engine(kMissingLibrary);
    EXPECT_FALSE(engine.IsAvailable());
    EXPECT_TRUE(engine.GetVoices().empty());
    EXPECT_EQ(engine.GetVoiceName("gmw/en"), "gmw/en");
    EXPECT_EQ(engine.GetVoiceId("English"), "English");
}

// The library's one-call start ends the process when its data cannot be loaded.
TEST(KMEspeakEngineTest, DataThatCannotBeLoadedGivesNoVoices) {
    const kvtest::TempDir folder;
    std::filesystem::create_directory(std::filesystem::path(folder.File("espeak-ng-data")));
    const KMEspeakEngine engine(KMEspeakEngine::kLibraryName, folder.Path().string());
    EXPECT_FALSE(engine.IsAvailable());
    EXPECT_TRUE(engine.GetVoices().empty());
    EXPECT_EQ(engine.GetVoiceName("gmw/en"), "gmw/en");
}

}  // namespace
