#pragma once
// Lets GoogleTest print text ranges as {start, end} in failure messages.

#include <ostream>

#include "Common/Text/KVGenericRange.h"

inline void PrintTo(const KVGenericRange<int>& range, std::ostream* out) {
    *out << "{" << range.start << ", " << range.end << "}";
}
