#pragma once
// KVDualDialogueObject: where an expanded dual-dialogue block stood.

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// The text offset at which a dual-dialogue block stood while the blocks are expanded. Record: the
// offset (int32).
class KVDualDialogueObject : public KVStreamObject {
public:
    explicit KVDualDialogueObject(std::int32_t offset = 0) : mOffset(offset) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t GetOffset() const { return mOffset; }
    void SetOffset(std::int32_t offset) { mOffset = offset; }

private:
    std::int32_t mOffset;
};
