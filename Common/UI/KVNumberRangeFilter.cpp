/*
 * Parses the whole entry, then checks the limits.
 */
#include "Common/UI/KVNumberRangeFilter.h"

#include <charconv>

bool KVNumberRangeFilter::operator()(const std::string& entry) const {
    long value = 0;
    const char* first = entry.data();
    const char* last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing stops at "a" in "12a", short of last; an empty entry gives an error.
    if (error != std::errc() || end != last) return false;
    return value >= mMinimum && value <= mMaximum;
}
