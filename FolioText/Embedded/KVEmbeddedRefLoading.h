#pragma once
// Loading embedded references of a known kind from engine records that may be damaged.

#include <optional>

#include "Common/Core/KVException.h"
#include "engine/memory/TEMemory.h"

namespace KVEmbeddedRefLoading {

// The reference of the kind rebuilt from its engine record; empty when the record's bytes are
// damaged ("Corrupted file"), so that drawing, measuring and clicking skip the object instead of
// letting the failure run through the engine.
template <class Reference>
std::optional<Reference> Load(TextEngine::MemoryRef record) {
    try {
        return Reference(record);
    } catch (const KVException&) {
        return std::nullopt;
    }
}

}  // namespace KVEmbeddedRefLoading
