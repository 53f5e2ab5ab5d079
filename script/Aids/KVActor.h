#pragma once
// KVActor: one voice actor of the speech aid.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "script/Aids/KVVoiceSpec.h"

// A character's reading voice: a name and how it speaks. Record: a version (int32), then the name
// (string); the voice is kept in the native file ("Actors"), not in the record.
class KVActor : public KVNameObject {
public:
    static constexpr std::int32_t kVersion = 1;

    explicit KVActor(std::string name = {}, KVVoiceSpec voice = {})
        : KVNameObject(std::move(name)), mVoice(std::move(voice)) {}

    // The voices a new script starts with: the speech layer's, none while the program has no
    // speech.
    static std::vector<KVActor> MakeDefaultActors();

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVVoiceSpec& GetVoiceSpec() const { return mVoice; }
    void SetVoiceSpec(const KVVoiceSpec& voice) { mVoice = voice; }

private:
    KVVoiceSpec mVoice;
};
