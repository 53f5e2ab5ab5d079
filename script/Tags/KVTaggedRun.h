#pragma once
// KVTaggedRun: a style run of the screenplay text with its production tag number.

#include <cstdint>

#include "Common/Text/KVGenericRange.h"

// A tag number (1 to 65535; 0 is untagged) and the run's range. Also the data of the undo
// preparation of a tag-number change (action 1088): the run's old number and its range.
struct KVTaggedRun {
    std::uint16_t tagNumber = 0;
    KVGenericRange<int> range;

    bool operator==(const KVTaggedRun& other) const = default;
};
