#pragma once
// KVMetaData: a named list of text lines kept by a list item.

#include <cstdint>
#include <deque>
#include <string>

// Lines of text, oldest first, with two numbers for the owner's use (both start at 0).
class KVMetaData : public std::deque<std::string> {
public:
    // Appends one line: the current local time to the microsecond ("2026-Dec-19 23:14:51.123456")
    // followed by a line feed.
    void AddTimestamp();

    std::int64_t first = 0;
    std::int64_t second = 0;
};
