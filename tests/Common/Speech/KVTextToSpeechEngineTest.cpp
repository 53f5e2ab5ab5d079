// Tests of the voice lookups of the speech engine, with an engine of known voices and without one.
#include "Common/Speech/KVTextToSpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class FixedVoices : public KVTextToSpeechEngine {
public:
    explicit FixedVoices(std::vector<Voice> voices) : mVoices(std::move(voices)) {}
    bool IsAvailable() const override { return true; }
    const std::vector<Voice>& GetVoices() const override { return mVoices; }

private:
    std::vector<Voice> mVoices;
};

class KVTextToSpeechEngineTest : public testing::Test {
protected:
    void TearDown() override { KVTextToSpeechEngine::Reset(); }

    const FixedVoices mEngine{
        {{"gmw/en", "English"}, {"gmw/en-US", "English_(America)"}, {"x/one", "Twin"}, {"x/two", "Twin"}}};
};

TEST_F(KVTextToSpeechEngineTest, AnIdentifierHasTheNameOfItsVoiceOrItself) {
    EXPECT_EQ(mEngine.GetVoiceName("gmw/en-US"), "English_(America)");
    EXPECT_EQ(mEngine.GetVoiceName("x/two"), "Twin");
    EXPECT_EQ(mEngine.GetVoiceName("com.apple.voice.Alex"), "com.apple.voice.Alex");
    EXPECT_EQ(mEngine.GetVoiceName(""), "");
}

TEST_F(KVTextToSpeechEngineTest, ANameHasTheIdentifierOfTheFirstVoiceOfExactlyThatName) {
    EXPECT_EQ(mEngine.GetVoiceId("English"), "gmw/en");
    EXPECT_EQ(mEngine.GetVoiceId("Twin"), "x/one");
    EXPECT_EQ(mEngine.GetVoiceId("english"), "english");
    EXPECT_EQ(mEngine.GetVoiceId("Alex"), "Alex");
}

TEST_F(KVTextToSpeechEngineTest, WithoutAnEngineEveryTextComesBackAsGiven) {
    KVTextToSpeechEngine::SetInstance(nullptr);
    KVTextToSpeechEngine::SetCreator({});
    ASSERT_EQ(KVTextToSpeechEngine::TryGetInstance(), nullptr);
    EXPECT_EQ(KVTextToSpeechEngine::VoiceNameOf("gmw/en"), "gmw/en");
    EXPECT_EQ(KVTextToSpeechEngine::VoiceIdOf("English"), "English");
}

TEST_F(KVTextToSpeechEngineTest, TheInstalledEngineAnswersTheStaticLookups) {
    KVTextToSpeechEngine::SetInstance(
        std::make_unique<FixedVoices>(std::vector<KVTextToSpeechEngine::Voice>{{"gmw/en", "English"}}));
    EXPECT_EQ(KVTextToSpeechEngine::VoiceNameOf("gmw/en"), "English");
    EXPECT_EQ(KVTextToSpeechEngine::VoiceIdOf("English"), "gmw/en");
}

}  // namespace
