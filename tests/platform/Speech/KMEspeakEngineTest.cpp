// Tests of the espeak-ng speech engine: its voices when the library loads, no voices (and no
// ending of the process) when the library or its data cannot be found, and speaking into a memory
// output. The tests that need the library skip on a machine without it.
#include "platform/Speech/KMEspeakEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Speech/KMSpeechOutput.h"
#include "tests/support/KVTestSupport.h"

namespace {

// No library is found under this name, so an engine given it takes its not-loaded path even where
// espeak-ng is installed.
constexpr const char* kMissingLibrary = "libkorvel-no-such-speech.so.1";

// Counts the ends delivered rather than setting a flag, so a test can tell one end from none and
// also from two.
class Counter : public KVSpeechCallbackObject {
public:
    void SpeechDone() override { ++done; }
    int done = 0;
};

// An engine over a memory output; skips the test when espeak-ng is not installed.
class KMEspeakEngineSpeakingTest : public testing::Test {
protected:
    void SetUp() override {
        auto output = std::make_unique<KMMemorySpeechOutput>();
        // The plain pointer is taken before the move, since the local unique_ptr is null
        // afterwards. The tests need it to play the output that the engine now owns.
        mOutput = output.get();
        mEngine =
            std::make_unique<KMEspeakEngine>(KMEspeakEngine::kLibraryName, std::string(), std::move(output));
        // A skip in SetUp keeps the test body from running, so the bodies use the engine without
        // asking again whether it is loaded.
        if (!mEngine->IsLoaded()) GTEST_SKIP() << "espeak-ng is not installed";
    }
    // Plays and ticks until the text has been spoken (bounded).
    void PlayToEnd() {
        // The order inside matters: wait for sound to be made, let the tick hand it to the output,
        // then play it. After 2000 rounds the loop gives up, so an engine that stays busy fails
        // the expectations that follow instead of hanging the test.
        for (int i = 0; i < 2000 && mEngine->IsBusy(); ++i) {
            mEngine->WaitForSynthesis(2);
            mEngine->Tick();
            mOutput->Play();
        }
        // One tick more once the engine is idle. If Stop has already left it idle, the loop does
        // not run at all, and this is the tick in which an end wrongly kept would still arrive.
        mEngine->Tick();
    }

    // Not owned: it points to the output moved into mEngine and must not be used once the engine
    // is gone.
    KMMemorySpeechOutput* mOutput = nullptr;
    std::unique_ptr<KMEspeakEngine> mEngine;
};

TEST(KMEspeakEngineTest, TheInstalledLibraryListsItsVoicesAndVariantsOrderedByName) {
    const KMEspeakEngine engine;
    if (!engine.IsLoaded()) GTEST_SKIP() << "espeak-ng is not installed";
    const std::vector<KVTextToSpeechEngine::Voice>& voices = engine.GetVoices();
    ASSERT_FALSE(voices.empty());
    // Compares neighbours, so index 1 is the first with one before it. Equal names may follow each
    // other.
    for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_LE(voices[i - 1].name, voices[i].name);
    bool female = false;
    bool variant = false;
    for (const KVTextToSpeechEngine::Voice& voice : voices) {
        EXPECT_FALSE(voice.id.empty());
        EXPECT_FALSE(voice.name.empty());
        female = female || voice.gender == 2;
        // A variant is told by the plus sign in its id, as in gmw/en-US+f3: the voice before it,
        // the variant after it.
        variant = variant || voice.id.find('+') != std::string::npos;
    }
    EXPECT_TRUE(female) << "the default cast needs female voices";
    EXPECT_TRUE(variant);
    EXPECT_NE(engine.FindVoice("gmw/en-US+f3"), nullptr);
}

TEST(KMEspeakEngineTest, EachVoiceIsFoundByItsNameAndItsKey) {
    const KMEspeakEngine engine;
    if (!engine.IsLoaded()) GTEST_SKIP() << "espeak-ng is not installed";
    // Voices may share a name, and emplace keeps the first id it is given. Two voices of one name
    // with ids a and b leave a in the map, and FindVoiceKey must answer a as well.
    std::map<std::string, std::string> firstIdOfName;
    for (const KVTextToSpeechEngine::Voice& voice : engine.GetVoices())
        firstIdOfName.emplace(voice.name, voice.id);
    for (const auto& [name, id] : firstIdOfName) {
        EXPECT_EQ(engine.GetVoiceName(id), name) << id;
        EXPECT_EQ(engine.FindVoiceKey(name), id) << name;
    }
    // An id or name that belongs to no voice comes back unchanged, not as an empty text.
    EXPECT_EQ(engine.GetVoiceDisplayName("com.apple.speech.synthesis.voice.Alex"),
              "com.apple.speech.synthesis.voice.Alex");
    EXPECT_EQ(engine.FindVoiceKey("No Such Voice"), "No Such Voice");
}

TEST(KMEspeakEngineTest, AMissingLibraryGivesNoVoicesAndNamesPassThrough) {
    const KMEspeakEngine engine(kMissingLibrary, {}, std::make_unique<KMMemorySpeechOutput>());
    EXPECT_FALSE(engine.IsLoaded());
    // False although an output was handed over: without the library there is nothing to play on
    // it.
    EXPECT_FALSE(engine.HasSoundOutput());
    EXPECT_TRUE(engine.GetVoices().empty());
    EXPECT_EQ(engine.GetVoiceDisplayName("gmw/en"), "gmw/en");
    EXPECT_EQ(engine.FindVoiceKey("English"), "English");
}

// The library's one-call start ends the process when its data cannot be loaded.
TEST(KMEspeakEngineTest, DataThatCannotBeLoadedGivesNoVoices) {
    const kvtest::TempDir folder;
    // The data folder exists but is empty, so finding the folder is not enough for the engine to
    // count as loaded.
    std::filesystem::create_directory(std::filesystem::path(folder.File("espeak-ng-data")));
    const KMEspeakEngine engine(KMEspeakEngine::kLibraryName, folder.Path().string(),
                                std::make_unique<KMMemorySpeechOutput>());
    // Holds on a machine without espeak-ng too, so this test needs no skip.
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_TRUE(engine.GetVoices().empty());
}

TEST(KMEspeakEngineTest, ATextIsSplitIntoSentencesAndShortPieces) {
    using Pieces = std::vector<std::string>;
    // The space after a sentence goes to the next piece, so the pieces joined give the text back
    // unchanged.
    EXPECT_EQ(KMEspeakEngine::SplitIntoPieces("One. Two! Three? Four"),
              (Pieces{"One.", " Two!", " Three?", " Four"}));
    // A point followed by a digit does not end a sentence.
    EXPECT_EQ(KMEspeakEngine::SplitIntoPieces("3.14 is pi."), (Pieces{"3.14 is pi."}));
    EXPECT_EQ(KMEspeakEngine::SplitIntoPieces(""), Pieces{});
    // The text below is 400 + 4 + 400 = 804 bytes without a sentence end. Neither run of letters
    // offers a place to cut, so a limit under 400 has to hold inside a word too.
    const std::string longSentence(400, 'a');
    for (const std::string& piece : KMEspeakEngine::SplitIntoPieces(longSentence + " b, " + longSentence))
        EXPECT_LE(piece.size(), KMEspeakEngine::kMaxPieceBytes);
}

TEST_F(KMEspeakEngineSpeakingTest, ATextIsPlayedAndItsEndDeliveredAfterTheLastSample) {
    auto counter = std::make_shared<Counter>();
    mEngine->Speak("The first sentence. And a second one.", {"gmw/en-US"}, counter);
    EXPECT_TRUE(mEngine->IsBusy());
    EXPECT_TRUE(mEngine->IsTimerRunning());
    // Waiting first makes sure that the next tick finds finished sound to hand over.
    ASSERT_TRUE(mEngine->WaitForSynthesis(5000));
    mEngine->Tick();
    EXPECT_GT(mOutput->GetQueuedSamples(), 0u) << "the timer hands the made sound to the output";
    // The sound is made and queued but unplayed, so this tick must not deliver the end: it depends
    // on the playing, not on the synthesis.
    mEngine->Tick();
    EXPECT_EQ(counter->done, 0) << "nothing has been played yet";
    PlayToEnd();
    EXPECT_EQ(counter->done, 1);
    EXPECT_FALSE(mEngine->IsBusy());
    EXPECT_FALSE(mEngine->IsTimerRunning()) << "the timer runs only during speech";
    EXPECT_GT(mOutput->GetPlayed().size(), 10000u);
}

TEST_F(KMEspeakEngineSpeakingTest, PauseSilencesAtOnceAndStopDropsTheEnd) {
    auto counter = std::make_shared<Counter>();
    mEngine->Speak("A sentence to pause in.", {"gmw/en-US"}, counter);
    ASSERT_TRUE(mEngine->WaitForSynthesis(5000));
    mEngine->Tick();
    // Playing 100 samples first shows that the queue holds sound, so the 0 after Pause comes from
    // the pause and not from an empty queue.
    EXPECT_EQ(mOutput->Play(100), 100u);
    mEngine->Pause();
    EXPECT_TRUE(mEngine->IsPaused());
    EXPECT_EQ(mOutput->Play(), 0u);
    mEngine->Continue();
    EXPECT_FALSE(mEngine->IsPaused());
    mEngine->Stop();
    PlayToEnd();
    EXPECT_EQ(counter->done, 0);
    EXPECT_FALSE(mEngine->IsTimerRunning());
}

TEST_F(KMEspeakEngineSpeakingTest, AReplacedTextNeverReachesTheOutput) {
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    // Long enough that its sound is probably still being made when the next call replaces it.
    mEngine->Speak(std::string(2000, 'a') + ".", {"gmw/en-US"}, first);
    mEngine->Speak("Short.", {"gmw/en-US"}, second);
    PlayToEnd();
    EXPECT_EQ(first->done, 0);
    EXPECT_EQ(second->done, 1);
    EXPECT_LT(mOutput->GetPlayed().size(), 30000u) << "only the short text was played";
}

TEST(KMEspeakEngineNoSoundTest, WithoutASoundDeviceNothingWaitsForAnEnd) {
    KMEspeakEngine engine(KMEspeakEngine::kLibraryName, {}, std::make_unique<KMMemorySpeechOutput>(false));
    if (!engine.IsLoaded()) GTEST_SKIP() << "espeak-ng is not installed";
    EXPECT_FALSE(engine.HasSoundOutput());
    // The counter is not kept, so the test leaves open whether the end is reported. It asks only
    // that the engine is not left busy with sound nobody will play.
    engine.Speak("Nobody hears this.", {"gmw/en-US"}, std::make_shared<Counter>());
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_FALSE(engine.IsTimerRunning());
}

}  // namespace
