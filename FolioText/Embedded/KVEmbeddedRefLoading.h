#pragma once
// Loading embedded references of a known kind from engine records that may be damaged.

#include <optional>
#include <utility>

#include "Common/Core/KVException.h"
#include "engine/memory/TEMemory.h"

namespace KVEmbeddedRefLoading {

// The reference of the kind rebuilt from its engine record; empty when the record's bytes are
// damaged ("Corrupted file"), so that drawing, measuring and clicking skip the object instead of
// letting the failure run through the engine. A kind whose constructor takes arguments before the
// record (a dual-dialogue block's owner) gets them as `leading`.
template <class Reference, class... Leading>
std::optional<Reference> Load(TextEngine::MemoryRef record, Leading&&... leading) {
    try {
        return Reference(std::forward<Leading>(leading)..., record);
    } catch (const KVException&) {
        return std::nullopt;
    }
}

}  // namespace KVEmbeddedRefLoading
