// Tests of the speech engine's face: voice names both ways, the one engine, sentence case, the
// voice that stands in for one this machine lacks, and the end of speech delivered by the timer.
#include "Common/Speech/KVTextToSpeechEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/KVRecordingSpeechEngine.h"

namespace {

using kvtest::KVRecordingSpeechEngine;
using Voice = KVTextToSpeechEngine::Voice;

// Two voices share a name, so looking up by name is ambiguous while looking up by key is not.
const std::vector<Voice> kVoices = {
    {"gmw/en-US", "English_(America)", 1, 0}, {"x/one", "Twin", 2, 30}, {"x/two", "Twin", 2, 40}};

// Counts deliveries, so a test can tell a missing callback from a repeated one.
class Counter : public KVSpeechCallbackObject {
public:
    void SpeechDone() override { ++done; }
    int done = 0;
};

class KVTextToSpeechEngineTest : public testing::Test {
protected:
    // The scope installs the engine as the single instance. It must stay declared before mEngine,
    // which is bound to the engine it holds.
    kvtest::SpeechEngineScope mScope{std::make_unique<KVRecordingSpeechEngine>(kVoices)};
    KVRecordingSpeechEngine& mEngine = mScope.Get();
};

// For an unknown key the plain name is empty, while the display name falls back to the key so that
// there is something to show.
TEST_F(KVTextToSpeechEngineTest, AKeyHasTheNameOfItsVoiceOrNone) {
    EXPECT_EQ(mEngine.GetVoiceName("gmw/en-US"), "English_(America)");
    EXPECT_EQ(mEngine.GetVoiceName("x/two"), "Twin");
    EXPECT_EQ(mEngine.GetVoiceName("com.apple.voice.Alex"), "");
    EXPECT_EQ(mEngine.GetVoiceDisplayName("com.apple.voice.Alex"), "com.apple.voice.Alex");
    EXPECT_EQ(mEngine.GetVoiceDisplayName("x/two"), "Twin");
    EXPECT_EQ(mEngine.GetVoiceName(""), "");
}

// The match is case-sensitive and the earlier voice wins: "Twin" gives x/one, never x/two. Where
// FindVoiceByName answers with nothing, FindVoiceKey hands back the text it was given.
TEST_F(KVTextToSpeechEngineTest, ANameHasTheKeyOfTheFirstVoiceOfExactlyThatName) {
    EXPECT_EQ(mEngine.FindVoiceByName("Twin"), "x/one");
    EXPECT_EQ(mEngine.FindVoiceByName("twin"), "");
    EXPECT_EQ(mEngine.FindVoiceKey("twin"), "twin");
    EXPECT_EQ(mEngine.FindVoiceKey("English_(America)"), "gmw/en-US");
}

TEST_F(KVTextToSpeechEngineTest, TheEngineAnswersTheStaticLookupsAndIsAvailable) {
    EXPECT_TRUE(KVTextToSpeechEngine::IsAvailable());
    EXPECT_EQ(&KVTextToSpeechEngine::GetInstance(), &mEngine);
    EXPECT_EQ(KVTextToSpeechEngine::VoiceNameOf("x/one"), "Twin");
    EXPECT_EQ(KVTextToSpeechEngine::VoiceIdOf("Twin"), "x/one");
    EXPECT_EQ(KVTextToSpeechEngine::VoiceNameOf("gone"), "gone");
}

// Before: a second engine threw a plain string that escaped the start-up's catch of engine errors.
TEST_F(KVTextToSpeechEngineTest, ASecondEngineThrowsAnEngineErrorAndLeavesTheFirst) {
    // FAIL leaves the test with a return, not an exception, so the handler below cannot mistake a
    // missing throw for the expected error.
    try {
        KVRecordingSpeechEngine second;
        FAIL() << "a second engine was made";
    } catch (const KVException& error) {
        EXPECT_EQ(error.GetMessage(), "More than one text-to-speech object cannot be created.");
        EXPECT_NE(dynamic_cast<const KVTextToSpeechEngineExistsException*>(&error), nullptr);
    }
    EXPECT_TRUE(KVTextToSpeechEngine::IsAvailable());
    EXPECT_EQ(&KVTextToSpeechEngine::GetInstance(), &mEngine);
    // The failed construction must leave the first engine registered and also working, so it is
    // made to speak.
    mEngine.Speak("still here", {"x/one"}, nullptr);
    EXPECT_EQ(mEngine.GetSpoken().size(), 1u);
}

TEST(KVTextToSpeechEngineAloneTest, WithoutAnEngineItIsUnavailableAndTheAccessorAsserts) {
    kvtest::SpeechEngineScope scope(nullptr);
    EXPECT_FALSE(KVTextToSpeechEngine::IsAvailable());
    try {
        KVTextToSpeechEngine::GetInstance();
        FAIL();
    } catch (const KVAssert& error) {
        // The assertion reports its own file label and line, and both are compared exactly; a
        // change to what GetInstance reports has to be matched here.
        EXPECT_EQ(error.GetLine(), 57);
        EXPECT_STREQ(error.GetFile(), "Common/KVTextToSpeechEngine");
    }
    // With no engine to ask, the static lookups return their argument, so callers need not check
    // availability first.
    EXPECT_EQ(KVTextToSpeechEngine::VoiceNameOf("gmw/en"), "gmw/en");
    EXPECT_EQ(KVTextToSpeechEngine::VoiceIdOf("English"), "English");
}

// Having an instance is not enough: one built with false as its second argument makes IsAvailable
// answer false.
TEST(KVTextToSpeechEngineAloneTest, AnEngineThatCannotLoadIsNotAvailable) {
    kvtest::SpeechEngineScope scope(std::make_unique<KVRecordingSpeechEngine>(kVoices, false));
    EXPECT_FALSE(KVTextToSpeechEngine::IsAvailable());
}

// A capital is owed at the start and after a full stop, question mark or exclamation mark, and
// stays owed until a letter comes. Spaces, dots and digits do not use it up, so "1 2 3 go" becomes
// "1 2 3 Go". The function is static and needs no engine.
TEST(KVTextToSpeechEngineTextTest, TextIsSpokenInSentenceCase) {
    struct Case {
        const char* text;
        const char* prepared;
    };
    const Case cases[] = {
        {"He came. THEN HE LEFT. why? no!", "He came. Then he left. Why? No!"},
        {"  ...and so", "  ...And so"},
        {"MARA", "Mara"},
        {"", ""},
        {"1 2 3 go", "1 2 3 Go"},
        {"\xC3\x89T\xC3\x89 IS HERE", "\xC3\xA9t\xC3\xA9 is here"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVTextToSpeechEngine::PrepareText(c.text), c.prepared) << c.text;
}

TEST_F(KVTextToSpeechEngineTest, AnInstalledVoiceSpeaksAtItsRateAndPitch) {
    // The text goes through sentence case on the way, but the voice settings arrive as given, even
    // at 0 and 4.
    mEngine.Speak("HELLO THERE", {"x/two", 0, 4, 0, 2}, nullptr);
    ASSERT_EQ(mEngine.GetSpoken().size(), 1u);
    EXPECT_EQ(mEngine.GetSpoken()[0].text, "Hello there");
    EXPECT_EQ(mEngine.GetSpoken()[0].voice, (KVSpeechVoice{"x/two", 0, 4, 0, 2}));
    EXPECT_FALSE(mEngine.TakeNewStandIn());
}

TEST_F(KVTextToSpeechEngineTest, AMissingVoiceSpeaksWithTheFirstCandidateAtTheMiddle) {
    for (const char* key : {"", "com.apple.voice.Alex"}) {
        // Cleared each round so that entry 0 belongs to the key being tried.
        mEngine.ClearSpoken();
        mEngine.Speak("x", {key, 4, 0, 1, 3}, nullptr);
        ASSERT_EQ(mEngine.GetSpoken().size(), 1u) << key;
        EXPECT_EQ(mEngine.GetSpoken()[0].voice, (KVSpeechVoice{"gmw/en-US", 2, 2, 1, 3})) << key;
    }
    // Each missing voice is reported once.
    const auto standIn = mEngine.TakeNewStandIn();
    ASSERT_TRUE(standIn);
    EXPECT_EQ(*standIn, (KVTextToSpeechEngine::StandIn{"com.apple.voice.Alex", "gmw/en-US"}));
    mEngine.Speak("x", {"com.apple.voice.Alex"}, nullptr);
    EXPECT_FALSE(mEngine.TakeNewStandIn());
}

TEST(KVTextToSpeechEngineAloneTest, WithNoVoiceAtAllNothingIsSpoken) {
    kvtest::SpeechEngineScope scope(std::make_unique<KVRecordingSpeechEngine>());
    auto& engine = scope.Get();
    engine.Speak("silence", {"gone"}, nullptr);
    EXPECT_TRUE(engine.GetSpoken().empty());
}

// Finishing only sets a flag, and DeliverSpeechDone calls back and clears it, which is why the
// second delivery leaves the count at 1.
TEST_F(KVTextToSpeechEngineTest, TheEndOfSpeechIsDeliveredByTheTimerOnly) {
    auto counter = std::make_shared<Counter>();
    mEngine.Speak("one", {"x/one"}, counter);
    mEngine.FinishSpeaking();
    EXPECT_EQ(counter->done, 0) << "the end is only flagged where it happens";
    EXPECT_TRUE(mEngine.IsSpeechDonePending());
    mEngine.DeliverSpeechDone();
    EXPECT_EQ(counter->done, 1);
    mEngine.DeliverSpeechDone();
    EXPECT_EQ(counter->done, 1);
}

// Both Stop and a new Speak must drop an end that is already flagged. If the new text left the
// flag standing, the next delivery would tell the second callback that its text was over while it
// was still being spoken.
TEST_F(KVTextToSpeechEngineTest, AStoppedOrReplacedTextNeverSignalsItsEnd) {
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    mEngine.Speak("one", {"x/one"}, first);
    mEngine.FinishSpeaking();
    mEngine.Stop();
    mEngine.DeliverSpeechDone();
    EXPECT_EQ(first->done, 0);
    mEngine.Speak("one", {"x/one"}, first);
    mEngine.FinishSpeaking();
    mEngine.Speak("two", {"x/one"}, second);
    mEngine.DeliverSpeechDone();
    EXPECT_EQ(first->done, 0);
    EXPECT_EQ(second->done, 0);
    mEngine.FinishAndDeliver();
    EXPECT_EQ(second->done, 1);
}

// No end is flagged when nobody waits for it, so the timer has nothing to deliver.
TEST_F(KVTextToSpeechEngineTest, WithoutACallbackItSpeaksButNeverCallsBack) {
    mEngine.Speak("one", {"x/one"}, nullptr);
    mEngine.FinishSpeaking();
    EXPECT_FALSE(mEngine.IsSpeechDonePending());
    EXPECT_EQ(mEngine.GetSpoken().size(), 1u);
}

}  // namespace
