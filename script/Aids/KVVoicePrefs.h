#pragma once
// KVVoicePrefs: the speech settings of a screenplay text.

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "Common/Streams/KVStreamObject.h"
#include "script/Characters/KVCharacter.h"

// The narrator, a character entry whose actor reads what no character speaks, and the names (upper
// case) of the elements the narrator's set covers. Record: a version (int32); the narrator and the
// element names are kept in the native file ("Cast"), not in the record.
class KVVoicePrefs : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;
    static constexpr const char* kNarratorName = "Narrator";
    // The actor of a narrator whose actor is unknown, and of a new script's narrator.
    static constexpr const char* kDefaultNarratorActor = "Man 1";

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // A new one has an empty name and no actor.
    const KVCharacter& GetNarrator() const { return mNarrator; }
    void SetNarrator(const KVCharacter& narrator) { mNarrator = narrator; }

    // Empty for a new one.
    const std::set<std::string>& GetElementNames() const { return mElementNames; }
    void SetElementNames(std::set<std::string> names) { mElementNames = std::move(names); }

private:
    KVCharacter mNarrator;
    std::set<std::string> mElementNames;
};
