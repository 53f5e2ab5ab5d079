#pragma once
// The data of the tag manager's elementary changes, as handed to the undo record before each
// (their action ids are KVTagChange's).

#include <cstdint>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Tags/KVTaggedRun.h"
#include "script/Undo/KVTagActions.h"

// An id at a place of a tag number's list (the place keeps the display order when undone).
struct KVTagNumberEntry {
    std::uint16_t number = 0;
    KVUUID definitionId;
    int index = 0;
    bool operator==(const KVTagNumberEntry&) const = default;
};

// A tag number's entry with its list: empty when made; when removed, the ids it still held.
struct KVTagNumberList {
    std::uint16_t number = 0;
    std::vector<KVUUID> ids;
    bool operator==(const KVTagNumberList&) const = default;
};

struct KVTagLink {
    KVUUID definitionId;
    KVUUID linkedId;
    bool operator==(const KVTagLink&) const = default;
};
