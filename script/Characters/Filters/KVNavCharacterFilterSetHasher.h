#pragma once
// KVNavCharacterFilterSetHasher: the hash of the characters pane's filter sets.

#include <cstddef>

#include "script/Characters/Filters/KVFilter.h"

// The standard string hash of the text made of each filter's hash in decimal followed by ":".
// The filters' hashes are taken in ascending order, so equal sets hash alike whatever order
// their containers iterate in; the empty set gives the hash of the empty text.
struct KVNavCharacterFilterSetHasher {
    std::size_t operator()(const KVFilterSet& set) const;
};
