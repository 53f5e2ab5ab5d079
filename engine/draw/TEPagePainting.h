#pragma once
// Painting page backgrounds through the document's eraseProc hook, and drawing a document into
// another document's port and a destination rectangle (embedded texts, previews, printing).
// Operations taking `Document*` work on the locked document; DrawInRect locks it for the call.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Attribute set while DrawInRect draws: the temporary areas it sets ask for no drawing of their own.
inline constexpr std::int64_t kAttrDrawingInRect = 0x08;

// docInfo flag: every page is painted with the bounds of the visible area.
inline constexpr std::int64_t kPagesPaintVisibleBounds = 0x10000000;

// A page index (from 0, across repeats) and a vertical edge on it (document coordinates).
struct PageEdge {
    std::int64_t pageIndex = 0;
    std::int64_t v = 0;
};

// Paints the pages from first (its top replaced by first.v; null: page 0) through one page cycle
// further down with downward repeating pages, else through the last page rectangle, stopping at
// last (its bottom replaced by last.v) when given: verbs 0 and 2 for each page with a height,
// then verb 1 once after them. target and offset (may be null) are handed to eraseProc.
void PaintPages(Document* doc, void* target, const Point* offset, const PageEdge* first,
                const PageEdge* last);

// One eraseProc call about one page: its page area rectangle within the cycle (not moved), with
// the page's repeat offset plus offset (null: none) as the offset point. Nothing for a page the
// page area does not hold.
void PaintPage(Document* doc, std::int64_t pageIndex, const Point* offset, std::int64_t verb, void* target,
               void* data);

// Draws the whole text into destination with the draw mode: through other's drawing port and
// scaling when other is given, scaled only as other draws itself (in scaled view or not), else
// in scaled view at its own scaling; laid out in pageShape (null: the document's page area) and
// placed so that the page bounds' top-left lands on the destination's. The document's areas,
// port, scaling, origin and attributes are as before afterwards, and its text is laid out for its
// own page area again when pageShape was given.
void DrawInRect(MemoryRef doc, MemoryRef other, const Rect* destination, Shape pageShape,
                std::int64_t drawMode);

}  // namespace TextEngine
