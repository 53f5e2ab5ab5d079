#pragma once
// KVVoicePrefs: the speech settings of a screenplay text.

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// Record: a version (int32). The writing aids complete it with the speech settings.
class KVVoicePrefs : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
};
