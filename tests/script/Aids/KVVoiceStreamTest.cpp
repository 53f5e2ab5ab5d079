// Tests of the voice records saved with a screenplay: the voice, the actor and the voice
// preferences, as golden bytes and round trips, and the cast a new script starts with.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "script/Aids/KVActor.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Aids/KVVoiceSpec.h"
#include "tests/support/KVRecordingSpeechEngine.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using kvtest::HexBytes;
using kvtest::ToHex;
using Voice = KVTextToSpeechEngine::Voice;

// Shared by the voice test and the actor test, which puts it behind the actor's name; a change to
// how a voice is written therefore fails in both.
const char* const kVoiceBytes =
    "00 00 00 01 77 00 00 00 06 67 6d 77 2f 65 6e 00 00 00 01 00 00 00 03 00 00 00 01 00 00 00 04";

TEST(KVVoiceStreamTest, AVoiceIsItsTwoVoicesThenFourCodes) {
    KVVoiceSpec voice("w", "gmw/en", 1, 3, 1, 4);
    EXPECT_EQ(kvtest::FieldsOf(voice), HexBytes(kVoiceBytes));
    // Reading starts from the golden bytes and not from what was just written, so a mistake made
    // alike by writer and reader cannot cancel itself out.
    KVVoiceSpec read;
    kvtest::ReadFields(HexBytes(kVoiceBytes), read);
    EXPECT_EQ(read, voice);
}

TEST(KVVoiceStreamTest, AnActorIsItsNameThenItsVoiceAsARecord) {
    KVActor actor("Man 1", KVVoiceSpec("w", "gmw/en", 1, 3, 1, 4));
    const kvtest::Bytes golden =
        HexBytes(std::string("00 00 00 05 4d 61 6e 20 31 00 00 00 1f ") + kVoiceBytes);
    EXPECT_EQ(kvtest::FieldsOf(actor), golden);
    KVActor read;
    kvtest::ReadFields(golden, read);
    EXPECT_EQ(read.GetName(), "Man 1");
    EXPECT_EQ(read.GetVoiceSpec(), actor.GetVoiceSpec());
}

TEST(KVVoiceStreamTest, VoicePrefsAreTheSkippedSetThenTheNarrator) {
    KVVoicePrefs prefs;
    // One name is given in mixed case: Action comes back as ACTION after the reading below, while
    // GENERAL stays as it was.
    prefs.SetSkippedElements({"Action", "GENERAL"});
    KVCharacter narrator("Narrator");
    narrator.SetActor("Man 1");
    prefs.SetNarrator(narrator);
    const kvtest::Bytes golden = HexBytes(
        "00 00 00 25 00 00 00 02"
        " 00 00 00 0c 00 00 00 06 41 43 54 49 4f 4e 00 00"
        " 00 00 00 0d 00 00 00 07 47 45 4e 45 52 41 4c 00 00"
        " 00 00 00 15 00 00 00 08 4e 61 72 72 61 74 6f 72 00 00 00 05 4d 61 6e 20 31");
    EXPECT_EQ(kvtest::FieldsOf(prefs), golden);
    KVVoicePrefs read;
    kvtest::ReadFields(golden, read);
    EXPECT_EQ(read.GetSkippedElements(), (std::set<std::string>{"ACTION", "GENERAL"}));
    EXPECT_EQ(read.GetNarrator().GetActor(), "Man 1");
    // A new object still writes both its parts, the set and the narrator, instead of nothing, so a
    // reader can expect the same layout for an unused record.
    KVVoicePrefs fresh;
    EXPECT_EQ(kvtest::FieldsOf(fresh),
              HexBytes("00 00 00 04 00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00"));
    EXPECT_TRUE(fresh.GetSkippedElements().empty()) << "a new one reads every element";
}

TEST(KVVoiceStreamTest, AStoredMemberWithItsFlagOnIsNotSkipped) {
    // ACTION with the flag on, GENERAL off.
    const kvtest::Bytes bytes = HexBytes(
        "00 00 00 25 00 00 00 02"
        " 00 00 00 0c 00 00 00 06 41 43 54 49 4f 4e 00 01"
        " 00 00 00 0d 00 00 00 07 47 45 4e 45 52 41 4c 00 00"
        " 00 00 00 08 00 00 00 00 00 00 00 00");
    KVVoicePrefs read;
    kvtest::ReadFields(bytes, read);
    // Being listed is not enough to be skipped, the flag decides: both names are in the record,
    // but just GENERAL has its flag off.
    EXPECT_EQ(read.GetSkippedElements(), std::set<std::string>{"GENERAL"});
}

TEST(KVVoiceWordsTest, EveryCodeHasItsWordBothWaysCaseSensitiveWithItsFallback) {
    struct Case {
        int code;
        const char* rate;
        const char* pitch;
        const char* gender;
        const char* age;
    };
    // Rate, pitch and age have words for 0 to 4, gender for 0 to 3, so the last row leaves the
    // gender empty.
    const Case cases[] = {
        {0, "Very Slow", "Very Low", "Male", "Toddler"}, {1, "Slow", "Low", "Female", "Youth"},
        {2, "Medium", "Normal", "Neutral", "Adult"},     {3, "Fast", "High", "All Genders", "Old"},
        {4, "Very Fast", "Very High", "", "All Ages"},
    };
    for (const Case& c : cases) {
        // The same code goes into all four numbers, so one object checks a whole row.
        const KVVoiceSpec voice("", "", c.code, c.code, c.code, c.code);
        EXPECT_EQ(voice.GetRateName(), c.rate);
        EXPECT_EQ(voice.GetPitchName(), c.pitch);
        EXPECT_EQ(voice.GetGenderName(), c.gender);
        EXPECT_EQ(voice.GetAgeName(), c.age);
        EXPECT_EQ(KVVoiceSpec::RateFromName(c.rate), c.code);
        EXPECT_EQ(KVVoiceSpec::PitchFromName(c.pitch), c.code);
        // The empty word cannot lead back to 4, since an unknown gender word gives 0, as checked
        // below.
        if (*c.gender) {
            EXPECT_EQ(KVVoiceSpec::GenderFromName(c.gender), c.code);
        }
        EXPECT_EQ(KVVoiceSpec::AgeFromName(c.age), c.code);
    }
    // Case matters, but "medium" would give 2 even if it did not. The proof is "very fast", which
    // gives the fallback 2 and not 4.
    EXPECT_EQ(KVVoiceSpec::RateFromName("medium"), 2);
    EXPECT_EQ(KVVoiceSpec::RateFromName("very fast"), 2);
    EXPECT_EQ(KVVoiceSpec::PitchFromName("HIGH"), 2);
    // Gender falls back to 0 where the other three fall back to 2, so "female" in small letters
    // becomes 0, the code of Male, and not 1.
    EXPECT_EQ(KVVoiceSpec::GenderFromName("female"), 0);
    EXPECT_EQ(KVVoiceSpec::GenderFromName(""), 0);
    EXPECT_EQ(KVVoiceSpec::AgeFromName("old"), 2);
    // From code to word there is no fallback: 7, -1 and 5 lie outside the scales and give an empty
    // word, not Medium, Male or Adult.
    EXPECT_EQ(KVVoiceSpec("", "", 7, 2, 0, 2).GetRateName(), "");
    EXPECT_EQ(KVVoiceSpec("", "", 2, 2, -1, 5).GetGenderName(), "");
    EXPECT_EQ(KVVoiceSpec("", "", 2, 2, -1, 5).GetAgeName(), "");
}

// Voices by name order: two male, two female of ages 30 and 42, an old female.
const std::vector<Voice> kCast = {{"m/a", "Alpha", 1, 40},
                                  {"f/b", "Bravo", 2, 30},
                                  {"f/c", "Charlie", 2, 42},
                                  {"m/d", "Delta", 1, 0},
                                  {"f/e", "Echo", 2, 80}};

TEST(KVDefaultActorsTest, WithoutAnEngineThereAreNoDefaultActors) {
    kvtest::SpeechEngineScope scope(nullptr);
    EXPECT_TRUE(KVActor::MakeDefaultActors().empty());
    // An engine made with false as its second argument counts like none at all, even though it was
    // given the five voices of kCast.
    kvtest::SpeechEngineScope unloaded(std::make_unique<kvtest::KVRecordingSpeechEngine>(kCast, false));
    EXPECT_TRUE(KVActor::MakeDefaultActors().empty());
}

TEST(KVDefaultActorsTest, WithNoVoiceInstalledTenActorsHaveEmptyVoices) {
    // An engine without voices is not the same as no engine: the ten actors are still made, each
    // with an empty macVoice.
    kvtest::SpeechEngineScope scope(std::make_unique<kvtest::KVRecordingSpeechEngine>());
    const std::vector<KVActor> actors = KVActor::MakeDefaultActors();
    ASSERT_EQ(actors.size(), 10u);
    for (const KVActor& actor : actors) EXPECT_EQ(actor.GetVoiceSpec().macVoice, "") << actor.GetName();
    EXPECT_EQ(actors.front().GetName(), "Man 1");
}

TEST(KVDefaultActorsTest, TheDefaultCastTakesItsVoicesByNameElseByGenderAndNearestAge) {
    kvtest::SpeechEngineScope scope(std::make_unique<kvtest::KVRecordingSpeechEngine>(kCast));
    // Female of age 36: 30 and 42 are as near; the first in name order stays.
    EXPECT_EQ(KVActor::FindDefaultVoice("No such", 2, 36), "f/b");
    // Among the female voices Echo at 80 is 14 away from 66 and Charlie at 42 is 24 away, so Echo
    // is taken.
    EXPECT_EQ(KVActor::FindDefaultVoice("No such", 2, 66), "f/e");
    // Delta's 0 is 6 away from the age asked for, Alpha's 40 is 34 away.
    EXPECT_EQ(KVActor::FindDefaultVoice("No such", 1, 6), "m/d");
    // A matching name settles it before gender and age count: Charlie is found although gender 1
    // and age 6 were asked for.
    EXPECT_EQ(KVActor::FindDefaultVoice("Charlie", 1, 6), "f/c");
    // No voice of the gender: the first voice.
    EXPECT_EQ(KVActor::FindDefaultVoice("No such", 0, 36), "m/a");
    const std::vector<KVActor> actors = KVActor::MakeDefaultActors();
    ASSERT_EQ(actors.size(), 10u);
    std::set<std::string> names;
    std::set<std::pair<std::string, int>> sounds;
    for (const KVActor& actor : actors) {
        names.insert(actor.GetName());
        const KVVoiceSpec& voice = actor.GetVoiceSpec();
        // Speeds run from 0 to 4, so ten times the pitch plus the speed keeps the pairs apart:
        // pitch 3 with speed 1 gives 31, pitch 1 with speed 3 gives 13.
        sounds.insert({voice.macVoice, voice.pitch * 10 + voice.speed});
        // Whichever voice was chosen, the actor's spec keeps gender 0 and age 2, the values of a
        // new KVVoiceSpec.
        EXPECT_EQ(voice.gender, 0);
        EXPECT_EQ(voice.age, 2);
    }
    EXPECT_EQ(names.size(), 10u);
    // The engine has five voices, so a sixth sound can come only from actors who share a voice but
    // differ in pitch or speed.
    EXPECT_GE(sounds.size(), 6u) << "the actors do not all sound alike";
}

}  // namespace
