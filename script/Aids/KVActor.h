#pragma once
// KVActor: one voice actor of the speech aid.

#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "script/Aids/KVVoiceSpec.h"

// A character's reading voice: a name and how it speaks. Record: the name (the name object's
// form), then the voice as a nested record.
class KVActor : public KVNameObject {
public:
    // One row of the cast a new script starts with.
    struct DefaultRow {
        const char* name;
        const char* preferredVoice;  // the engine's voice name looked for first
        int gender;                  // the synthesizer's: 1 male, 2 female
        int age;                     // in years
        const char* winVoice;
        int rate;
        int pitch;
    };
    static const std::vector<DefaultRow>& GetDefaultRows();

    explicit KVActor(std::string name = {}, KVVoiceSpec voice = {})
        : KVNameObject(std::move(name)), mVoice(std::move(voice)) {}

    // The ten actors a new script starts with; none while speech is unavailable.
    static std::vector<KVActor> MakeDefaultActors();
    // The key of the installed voice named exactly the preferred name; else of the voice of the
    // gender whose age is nearest (the earlier on a tie); else of the first voice; empty when
    // there are no voices.
    static std::string FindDefaultVoice(const std::string& preferredName, int gender, int age);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVVoiceSpec& GetVoiceSpec() const { return mVoice; }
    void SetVoiceSpec(const KVVoiceSpec& voice) { mVoice = voice; }

private:
    KVVoiceSpec mVoice;
};
