#pragma once
// Small steps the line computation's files share: class bits of a block's characters through
// their styles, the records under construction, and where a line stands.

#include "engine/TEGeometry.h"
#include "engine/TELineState.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct ParagraphRecord;
struct StyleRecord;

namespace detail {

// Class bits (under mask) of the block character at index, from the character-information
// procedure of its style; the state's walker moves there. 0 outside the block.
std::uint32_t LayoutClassAt(Document* doc, LayoutState* state, std::int64_t index, std::uint32_t mask);
std::uint32_t BlockClassAt(Document* doc, TextBlock* block, RunWalker* walker, const char16_t* chars,
                           std::int64_t index, std::uint32_t mask, bool linksFree = false);

// Moves the walker to offset; inside the runs it stands in, and with no link anywhere in the
// document (linksFree), only its offset changes (the records in force are the same).
void MoveWalkerWithin(RunWalker* walker, std::int64_t offset, bool linksFree);
// Whether the document has no link sources or targets (only the lists' end markers).
bool LinksFree(const Document* doc);

// The walker's paragraph, or the engine's default paragraph.
const ParagraphRecord* ParagraphOf(const Document* doc, const RunWalker* walker);
// The walker's style, or the engine's default style.
const StyleRecord* StyleOf(const Document* doc, const RunWalker* walker);

// The built record at index (valid until the next record is added).
LineRecord* BuiltRecord(LayoutState* state, std::int64_t index);

// The bottom of the line: its segments share it.
void SetLineBottom(LineRecord* segments, std::int64_t count, std::int64_t bottom);
// Moves every segment of a line by (dh, dv) and gives it the container.
void MoveLine(LineRecord* segments, std::int64_t count, std::int64_t dh, std::int64_t dv, std::int64_t container);

// A paragraph's first line gives up the space before it that adjustLineProc added (never more
// than the line's height above its metrics).
void DropSpaceBefore(LayoutState* state, LineRecord* segments, std::int64_t count, Rect* lineRect);

// Whether the line may be placed at all: rectangles narrower than this are passed over.
std::int64_t MinimumLineWidth(const Document* doc);

}  // namespace detail
}  // namespace TextEngine
