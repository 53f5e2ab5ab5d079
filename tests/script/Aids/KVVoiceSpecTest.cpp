// Tests of the words a voice's speed and pitch are stored by.
#include "script/Aids/KVVoiceSpec.h"

#include <gtest/gtest.h>

#include <string>

#include "script/Aids/KVActor.h"

namespace {

struct WordCase {
    int value;
    const char* speed;
    const char* pitch;
};

// The speed and pitch words differ in every row, so a mix-up of the two scales fails at each
// value.
const WordCase kWords[] = {
    {0, "Very Slow", "Very Low"},  {1, "Slow", "Low"}, {2, "Medium", "Normal"}, {3, "Fast", "High"},
    {4, "Very Fast", "Very High"},
};

TEST(KVVoiceSpecTest, EachOfTheFiveValuesHasItsWordBothWays) {
    for (const WordCase& c : kWords) {
        EXPECT_EQ(KVVoiceSpec::SpeedToWord(c.value), c.speed);
        EXPECT_EQ(KVVoiceSpec::PitchToWord(c.value), c.pitch);
        EXPECT_EQ(KVVoiceSpec::SpeedFromWord(c.speed), c.value) << c.speed;
        EXPECT_EQ(KVVoiceSpec::PitchFromWord(c.pitch), c.value) << c.pitch;
    }
}

TEST(KVVoiceSpecTest, AValueOutsideTheScaleHasNoWord) {
    // The scale runs from 0 to 4, so -1 and 5 are its nearest neighbours outside.
    for (int value : {-1, 5, 100}) {
        EXPECT_EQ(KVVoiceSpec::SpeedToWord(value), "") << value;
        EXPECT_EQ(KVVoiceSpec::PitchToWord(value), "") << value;
    }
}

TEST(KVVoiceSpecTest, AnyOtherWordIsTheMiddleOfTheScale) {
    // Matching is exact: another case, a trailing blank, a pitch word or a digit falls back to 2.
    // Even "4" gives 2 and not 4.
    for (const char* word : {"", "very slow", "VERY FAST", "Medium ", "Normal", "Fastest", "4"})
        EXPECT_EQ(KVVoiceSpec::SpeedFromWord(word), 2) << word;
    for (const char* word : {"", "very high", "Low ", "Medium", "Lowest", "0"})
        EXPECT_EQ(KVVoiceSpec::PitchFromWord(word), 2) << word;
    // The two scales do not share words.
    EXPECT_EQ(KVVoiceSpec::SpeedFromWord("Very Low"), 2);
    EXPECT_EQ(KVVoiceSpec::PitchFromWord("Very Slow"), 2);
}

TEST(KVVoiceSpecTest, ANewVoiceSpeaksInTheMiddleWithNoVoiceName) {
    const KVVoiceSpec voice;
    EXPECT_EQ(voice, (KVVoiceSpec{"", "", 2, 2, 0, 2}));
    EXPECT_EQ(KVActor("Man 1").GetVoiceSpec(), voice);
    // Speed 1 and pitch 3 differ from each other and from the default 2, so a pitch taken from the
    // wrong field would show.
    KVActor actor("Woman 1", KVVoiceSpec{"token", "voice", 1, 3, 0, 2});
    EXPECT_EQ(actor.GetVoiceSpec().pitch, 3);
    // Setting replaces the whole spec, so neither the two strings nor the speed and pitch given
    // above remain.
    actor.SetVoiceSpec(voice);
    EXPECT_EQ(actor.GetVoiceSpec(), voice);
}

}  // namespace
