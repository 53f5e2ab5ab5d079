#pragma once
// Numbered lines and paragraphs of a document that keeps line and paragraph counts (attribute
// 0x20; the line computation keeps the counts of every block): totals, the number at an offset,
// and the range and bounds of line or paragraph n. Numbers count from 1; without the counts
// every number and total is 0 and every range the empty range at 0. Each operation takes the
// document reference and locks it for the call. Offsets are UTF-16 units.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Attribute: the document keeps line and paragraph counts.
inline constexpr std::int64_t kAttrKeepLineCounts = 0x20;

// Where an offset exactly at the start of a line belongs.
enum class LineStartOffset : bool { kStartsLine = false, kEndsPreviousLine = true };

// Subtracting the visual origin and scaling, as GetOffsetRangeBounds does them.
enum class BoundsOrigin : bool { kDocument = false, kSubtractVisualOrigin = true };
enum class BoundsScaling : bool { kUnscaled = false, kScaled = true };

std::int64_t CountLines(MemoryRef doc);
std::int64_t CountParagraphs(MemoryRef doc);

// The number of the line holding position; a position at a line's start belongs to that line
// unless kEndsPreviousLine is given.
std::int64_t LineNumberAt(MemoryRef doc, std::int64_t position, LineStartOffset atStart);
// The number of the paragraph holding offset (its first character included).
std::int64_t ParagraphNumberAt(MemoryRef doc, std::int64_t offset);

// The offsets of line or paragraph n: from its start to the next one's start less its last
// character (when it has more than one), or to its block's end for the last one.
OffsetRange LineRange(MemoryRef doc, std::int64_t n);
OffsetRange ParagraphRange(MemoryRef doc, std::int64_t n);

// The bounding rectangle of line or paragraph n (that range, GetOffsetRangeBounds); answers the
// descent of its first line.
std::int64_t LineBounds(MemoryRef doc, std::int64_t n, BoundsOrigin origin, BoundsScaling scaling, Rect* out);
std::int64_t ParagraphBounds(MemoryRef doc, std::int64_t n, BoundsOrigin origin, BoundsScaling scaling,
                             Rect* out);

}  // namespace TextEngine
