#pragma once
// Where lines lie on the laid-out page: the horizontal place of a selection point on its line,
// the segments of one line and the bounds of all laid-out text, read from the blocks' line
// records. The rectangle of a character is public (TELineQueries.h).

#include "engine/core/TEGeometry.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct RunWalker;
struct SelectionPoint;
struct TextBlock;

enum class LayoutFirst : bool { kNo = false, kYes = true };

// The horizontal position of a located selection point: its segment's left plus the point's x.
// outRect (may be null) spans the point's line group; outDescent (may be null) gets the segment's
// descent.
std::int64_t LinePosition(Document* doc, TextBlock* block, const SelectionPoint* point, Rect* outRect,
                          std::int64_t* outDescent);

// The number of segments of the line holding segment *lineIndex of the block; *lineIndex moves
// back to the line's first segment. firstStart and nextStart (may be null) get the start of the
// first segment and of the segment after the line. At or past the end record: 1.
std::int64_t LineGroup(Document* doc, TextBlock* block, std::int64_t* lineIndex, std::int64_t* firstStart,
                       std::int64_t* nextStart);

// The union of every laid-out line's rectangle (the first block's bounds for an empty text).
// With kYes blocks that need layout are laid out first.
void TextBounds(MemoryRef doc, Rect* outRect, LayoutFirst layout);

// The largest descent + leading of the styles at the segment starts of the line that holds
// lines[index] (lines: the block's records, count of them before the end record).
std::int64_t LineDescentLeading(std::int64_t blockStart, const LineRecord* lines, std::int64_t count,
                                std::int64_t index, RunWalker* walker);

}  // namespace TextEngine
