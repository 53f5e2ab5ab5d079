/*
 * Holds the voice keys and four small codes, streams them in a fixed order, and turns codes into
 * words and back. Both conversions share one pair of helpers working on the word tables, where a
 * word's position is its code. The lookups never fail: an unknown code gives an empty string and
 * an unknown word gives the caller's fallback.
 */
#include "script/Aids/KVVoiceSpec.h"

#include <span>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

// Codes are stored in records, so reordering a table or inserting a word changes what existing
// records mean.
constexpr const char* kSpeedWords[] = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr const char* kPitchWords[] = {"Very Low", "Low", "Normal", "High", "Very High"};
constexpr const char* kGenderWords[] = {"Male", "Female", "Neutral", "All Genders"};
constexpr const char* kAgeWords[] = {"Toddler", "Youth", "Adult", "Old", "All Ages"};

std::string ToWord(std::span<const char* const> words, int value) {
    // The range test comes before the cast, since a negative value would become a huge index. The
    // bound is the table's own: 4 is "Very Fast" as a speed but gives no word as a gender, whose
    // table ends at 3.
    if (value < 0 || value >= static_cast<int>(words.size())) return {};
    return words[static_cast<std::size_t>(value)];
}

// With the pitch table, "High" gives 3, while "high" matches nothing and gives the fallback 2.
int FromWord(std::span<const char* const> words, const std::string& word, int fallback) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return static_cast<int>(i);
    return fallback;
}

}  // namespace

KVVoiceSpec::KVVoiceSpec(std::string winVoice_, std::string macVoice_, int speed_, int pitch_, int gender_,
                         int age_)
    : winVoice(std::move(winVoice_)),
      macVoice(std::move(macVoice_)),
      speed(speed_),
      pitch(pitch_),
      gender(gender_),
      age(age_) {}

void KVVoiceSpec::Read(KVIStream& stream) {
    std::int32_t codes[4] = {};
    stream >> winVoice >> macVoice;
    for (std::int32_t& code : codes) stream >> code;
    speed = codes[0];
    pitch = codes[1];
    gender = codes[2];
    age = codes[3];
}

void KVVoiceSpec::Write(KVOStream& stream) {
    stream << winVoice << macVoice;
    // The cast fixes the stored width at 32 bits whatever the size of int, matching the four codes
    // that Read takes in this same order.
    for (int code : {speed, pitch, gender, age}) stream << static_cast<std::int32_t>(code);
}

bool KVVoiceSpec::operator==(const KVVoiceSpec& other) const {
    return winVoice == other.winVoice && macVoice == other.macVoice && speed == other.speed &&
           pitch == other.pitch && gender == other.gender && age == other.age;
}

// The order of the arguments is the reverse of the constructor's; both are strings, so a swap
// would compile unnoticed.
void KVVoiceSpec::SetVoices(const std::string& macVoice_, const std::string& winVoice_) {
    macVoice = macVoice_;
    winVoice = winVoice_;
}

std::string KVVoiceSpec::GetGenderName() const {
    return ToWord(kGenderWords, gender);
}

std::string KVVoiceSpec::GetAgeName() const {
    return ToWord(kAgeWords, age);
}

int KVVoiceSpec::GenderFromName(const std::string& word) {
    return FromWord(kGenderWords, word, 0);
}

int KVVoiceSpec::AgeFromName(const std::string& word) {
    return FromWord(kAgeWords, word, kMiddle);
}

std::string KVVoiceSpec::SpeedToWord(int speed) {
    return ToWord(kSpeedWords, speed);
}

int KVVoiceSpec::SpeedFromWord(const std::string& word) {
    return FromWord(kSpeedWords, word, kMiddle);
}

std::string KVVoiceSpec::PitchToWord(int pitch) {
    return ToWord(kPitchWords, pitch);
}

int KVVoiceSpec::PitchFromWord(const std::string& word) {
    return FromWord(kPitchWords, word, kMiddle);
}
