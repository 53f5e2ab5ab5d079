#pragma once
// KVRevisionIndexLookup: what the deleted-text runs need of the revision sets.

#include <cstdint>

// Answers the list position of the revision set with an id, -1 when no set has it.
class KVRevisionIndexLookup {
public:
    virtual ~KVRevisionIndexLookup() = default;
    virtual int GetRevisionIndex(std::int32_t revisionID) const = 0;
};
