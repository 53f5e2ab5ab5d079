#pragma once
// KVVoiceSpec: how a voice actor speaks.

#include <string>

#include "Common/Speech/KVSpeechVoice.h"
#include "Common/Streams/KVStreamObject.h"

// The voice of an actor (the speech engine's voice key; the other platform's voice is stored and
// copied, never spoken with), its rate and pitch on a scale of five (0 to 4, 2 the middle) and the
// gender and age codes substitute voices are asked for. Record: the other platform's voice, the
// voice key (strings), rate, pitch, gender, age (int32). Copied by value.
class KVVoiceSpec : public KVStreamObject {
public:
    static constexpr int kMiddle = 2;

    KVVoiceSpec() = default;
    KVVoiceSpec(std::string winVoice, std::string macVoice, int speed = kMiddle, int pitch = kMiddle,
                int gender = 0, int age = kMiddle);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    bool operator==(const KVVoiceSpec& other) const;

    void SetVoices(const std::string& macVoice, const std::string& winVoice);
    // What the speech engine is given.
    KVSpeechVoice ToSpeechVoice() const { return {macVoice, speed, pitch, gender, age}; }

    // The words of the codes: empty for a code outside the scale.
    std::string GetRateName() const { return SpeedToWord(speed); }
    std::string GetPitchName() const { return PitchToWord(pitch); }
    std::string GetGenderName() const;
    std::string GetAgeName() const;
    // The codes of the words, exact and case-sensitive; any other word gives the fallback (rate 2,
    // pitch 2, gender 0, age 2).
    static int RateFromName(const std::string& word) { return SpeedFromWord(word); }
    static int PitchFromName(const std::string& word) { return PitchFromWord(word); }
    static int GenderFromName(const std::string& word);
    static int AgeFromName(const std::string& word);

    // "Very Slow", "Slow", "Medium", "Fast", "Very Fast" for 0 to 4; empty for any other speed.
    static std::string SpeedToWord(int speed);
    // The speed of one of those words, exact and case-sensitive; the middle speed for any other.
    static int SpeedFromWord(const std::string& word);
    // "Very Low", "Low", "Normal", "High", "Very High" for 0 to 4; empty for any other pitch.
    static std::string PitchToWord(int pitch);
    // The pitch of one of those words, exact and case-sensitive; the middle pitch for any other.
    static int PitchFromWord(const std::string& word);

    std::string winVoice;
    std::string macVoice;
    int speed = kMiddle;
    int pitch = kMiddle;
    int gender = 0;
    int age = kMiddle;
};
