#pragma once
// One text position: an absolute offset, or one end of a range specification resolved on demand.

#include <cstdint>

#include "Common/Text/KVRangeSpecs.h"

class KVRangeSpecAccessor;

// A position in a text in UTF-16 code units. A relative position follows its text (the start of
// the selection, the end of the document); an absolute one is a fixed offset. Held by value: it
// owns a clone of the specification it is relative to.
class KVPositionSpec {
public:
    // Absolute offset (the relative specification stays the start of the selection, unused).
    explicit KVPositionSpec(int offset) : mOffset(offset) {}
    // Relative to one end of a specification; the specification is copied with its inner one.
    explicit KVPositionSpec(const KVRangeSpecStartOrEnd& spec) : mRelative(true), mSpec(spec) {}

    // The offset in the accessor's text.
    int GetOffset(KVRangeSpecAccessor& accessor) const;

    bool IsRelative() const { return mRelative; }
    const KVRangeSpecStartOrEnd& GetSpec() const { return mSpec; }
    // The absolute offset (0 for relative positions).
    int GetAbsoluteOffset() const { return mOffset; }

private:
    bool mRelative = false;
    KVRangeSpecStartOrEnd mSpec;
    std::int32_t mOffset = 0;
};
