#pragma once
// KVSpeechVoice: the voice a text is spoken with, as the speech engine takes it.

#include <string>

// The engine's voice key, the rate and pitch codes (0 to 4, 2 the middle: 50 + 70 x rate words a
// minute, the voice's base pitch moved by -10, -5, 0, +5 or +10) and the gender and age codes a
// substitute voice is asked for.
struct KVSpeechVoice {
    std::string key;
    int rate = 2;
    int pitch = 2;
    int gender = 0;
    int age = 2;

    bool operator==(const KVSpeechVoice& other) const = default;
};
