#pragma once
// KVVoiceSpec: how a voice actor speaks.

#include <string>

// The voice of an actor on each platform (the engine's identifier), its speed and pitch on a
// scale of five (0 to 4, 2 the middle) and the gender and age codes the default cast was chosen
// by. Copied by value.
struct KVVoiceSpec {
    static constexpr int kMiddle = 2;

    std::string winVoice;
    std::string macVoice;
    int speed = kMiddle;
    int pitch = kMiddle;
    int gender = 0;
    int age = kMiddle;

    bool operator==(const KVVoiceSpec& other) const = default;

    // "Very Slow", "Slow", "Medium", "Fast", "Very Fast" for 0 to 4; empty for any other speed.
    static std::string SpeedToWord(int speed);
    // The speed of one of those words, exact and case-sensitive; the middle speed for any other.
    static int SpeedFromWord(const std::string& word);
    // "Very Low", "Low", "Normal", "High", "Very High" for 0 to 4; empty for any other pitch.
    static std::string PitchToWord(int pitch);
    // The pitch of one of those words, exact and case-sensitive; the middle pitch for any other.
    static int PitchFromWord(const std::string& word);
};
