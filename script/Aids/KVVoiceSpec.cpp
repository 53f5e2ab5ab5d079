#include "script/Aids/KVVoiceSpec.h"

#include <array>

namespace {

using Words = std::array<const char*, 5>;

constexpr Words kSpeedWords = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr Words kPitchWords = {"Very Low", "Low", "Normal", "High", "Very High"};

std::string ToWord(const Words& words, int value) {
    if (value < 0 || value >= static_cast<int>(words.size())) return {};
    return words[static_cast<std::size_t>(value)];
}

int FromWord(const Words& words, const std::string& word) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return static_cast<int>(i);
    return KVVoiceSpec::kMiddle;
}

}  // namespace

std::string KVVoiceSpec::SpeedToWord(int speed) {
    return ToWord(kSpeedWords, speed);
}

int KVVoiceSpec::SpeedFromWord(const std::string& word) {
    return FromWord(kSpeedWords, word);
}

std::string KVVoiceSpec::PitchToWord(int pitch) {
    return ToWord(kPitchWords, pitch);
}

int KVVoiceSpec::PitchFromWord(const std::string& word) {
    return FromWord(kPitchWords, word);
}
