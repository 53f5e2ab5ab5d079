#pragma once
// Printing a document page by page: the text as laid out for the document's own page areas is
// shifted so that a page's first line comes to the top of a page rectangle of the print context,
// clipped to that rectangle and drawn; each page answers where the next one starts. Printing only
// shifts and clips: the layout and the selection stay as they are.
//
// Page rectangles are in the print context's coordinates (points, growing downwards); offsets
// are UTF-16 units. Main thread only.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct PortRecord;

// Draws one page from start (a line start: the offset the previous page answered) into page,
// through device (null: the document's own port record) and inside the drawing port's page
// bracket: the page decorations, the text that fits and the decorations again with the
// pageDecorationProc as their page procedure. Draw mode 1 stands for 3; mode 0 lays out and
// measures only. Answers the start of the next page, always past start, or 0 when the text is
// finished (a start at or beyond the text's end answers 0 at once).
std::int64_t PrintPage(MemoryRef document, PortRecord* device, std::int64_t start, const Rect& page,
                       std::int64_t mode);
// PrintPage without the page bracket: the text first (showing the caret again afterwards), then
// the page decorations with the document's own page procedure.
std::int64_t PrintPageDirect(MemoryRef document, PortRecord* device, std::int64_t start, const Rect& page,
                             std::int64_t mode);

// The document coordinate at which the page that starts with the line of offset begins: the top
// of the line's page, or the bottom of the line before it on the same page, moved down as far as
// the offset's segment lies below its line's first segment.
std::int64_t PageTopOfOffset(Document* doc, std::int64_t offset);

// The pages a full print run into page produces (at least 1).
std::int64_t CountPrintPages(MemoryRef document, const Rect& page);
// The start offset of page number (from 1); 0 for page 1 or when the text ends before it. Replays
// the pages from the first: to print a range of pages, find its first page once and go on with
// PrintPage's answers.
std::int64_t FindPrintPageStart(MemoryRef document, std::int64_t pageNumber, const Rect& page);

}  // namespace TextEngine
