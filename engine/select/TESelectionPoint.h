#pragma once
// One end of a selection, or the caret: a text offset with the unit it was made with, the point
// of the hit test that produced it and where it lies on its line. A document's selection list
// holds range k as points 2k (start) and 2k+1 (end); with a caret only point 0 counts.

#include <cstdint>

namespace TextEngine {

struct SelectionPoint {
    std::int64_t offset = 0;
    std::int64_t unitStart = 0;  // bounds of the word, line, paragraph or run the point was made with
    std::int64_t unitEnd = 0;
    std::int64_t hitV = 0;       // the document point of the hit test that produced the point
    std::int64_t hitH = 0;       // for a rectangular selection: the column edge
    std::int16_t lineIndex = 0;  // segment record within its text block
    std::uint16_t flags = 0;
    std::int64_t lineStart = 0;   // first offset of the segment
    std::int64_t x = 0;           // caret position from the segment's left edge
    std::int64_t xAlternate = 0;  // second caret position at a direction boundary, else x
    friend bool operator==(const SelectionPoint&, const SelectionPoint&) = default;
};

enum SelectionPointFlag : std::uint16_t {
    kPointStale = 0x0001,
    kPointEndOfPreviousLine = 0x0002,
    kPointRectangular = 0x0004,
    kPointRectangularModifier = 0x0008,
    kPointUnitSelection = 0x0010,
    kPointMeasuredWhole = 0x0020,
    kPointSnapBackwards = 0x0100,
    kPointSnapForwards = 0x0200,
};

inline constexpr std::int64_t kSelectionInitialPoints = 2;
inline constexpr std::int16_t kSelectionGrowBy = 4;

}  // namespace TextEngine
