#pragma once
// Small steps over a block's line records shared by the code that marks and moves them after an
// edit.

#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine::detail {

// Index of the line record holding offset (in block), the end record (at endIndex) excluded: the
// last one that starts at or before it.
inline std::int64_t LineHolding(const LineRecord* lines, std::int64_t endIndex, std::int64_t offset) {
    std::int64_t index = 0;
    while (index + 1 < endIndex && lines[index + 1].offset <= offset) ++index;
    return index;
}

// Marks a line record to be laid out again.
inline void ClearLaidOut(LineRecord& line) {
    line.flags &= static_cast<std::uint16_t>(~kLineLaidOut);
}

}  // namespace TextEngine::detail
