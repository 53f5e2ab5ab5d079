#pragma once
// KVActor: one voice actor of the speech aid.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/Core/KVNameObject.h"

// A character's reading voice, by name. Record: a version (int32), then the name (string). The
// writing aids complete it (voice, rate, the characters it reads).
class KVActor : public KVNameObject {
public:
    static constexpr std::int32_t kVersion = 1;

    explicit KVActor(std::string name = {}) : KVNameObject(std::move(name)) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
};
