#pragma once
// KVEmbeddedObjectRef: a text object's handle on one engine embedded object of its text.

#include <cstdint>

#include "Common/Text/KVGenericRange.h"
#include "engine/memory/TEMemory.h"

// Names an embedded object by its engine record, the offset of its two characters and its kind
// (the type code its owner gave it, which the engine keeps as the object's reference constant).
// The references of the higher layers (images, dual dialogue, omitted scenes…) are made from it.
// It does not own the record, which lives as long as the text holds the object; a null reference
// names no object.
class KVEmbeddedObjectRef {
public:
    KVEmbeddedObjectRef() = default;
    KVEmbeddedObjectRef(TextEngine::MemoryRef object, int offset);

    bool IsNull() const { return mObject == nullptr; }
    TextEngine::MemoryRef GetEngineObject() const { return mObject; }
    // The first of the object's two UTF-16 units; -1 for a null reference.
    int GetOffset() const { return mOffset; }
    KVGenericRange<int> GetRange() const { return {mOffset, mOffset + kUnits}; }
    // 0 for a null reference.
    std::int64_t GetKind() const { return mKind; }

    // The units an embedded object takes in the text.
    static constexpr int kUnits = 2;

    friend bool operator==(const KVEmbeddedObjectRef&, const KVEmbeddedObjectRef&) = default;

private:
    TextEngine::MemoryRef mObject = nullptr;
    int mOffset = -1;
    std::int64_t mKind = 0;
};
