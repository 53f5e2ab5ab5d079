#pragma once
// KVActor: one voice actor of the speech aid.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVNameObject.h"

// A character's reading voice, by name. Record: a version (int32), then the name (string). The
// writing aids complete it (voice, rate, the characters it reads).
class KVActor : public KVNameObject {
public:
    static constexpr std::int32_t kVersion = 1;

    explicit KVActor(std::string name = {}) : KVNameObject(std::move(name)) {}

    // The voices a new script starts with: the speech layer's, none while the program has no
    // speech.
    static std::vector<KVActor> MakeDefaultActors();

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
};
