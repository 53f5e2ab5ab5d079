#pragma once
// Drawing the document: bringing the lines of a range up to date, handing each visible line
// segment to its style's drawing procedure, painting the page areas around the drawn lines
// through eraseProc, and the page decorations through drawPageProc. Pixels come from the
// drawing port (engine/port/detail/TEPortDraw.h); nothing here knows the platform.
//
// Operations taking `Document*` work on the locked document; the others lock it for the call.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct PortRecord;
struct TabStop;
struct TextBlock;

// ---- Drawing text ----------------------------------------------------------------------------

// Draws [begin, end) (end -1: to the text's end) in the clip (null: the visible area), with the
// drawing state installed for the call (null: the document's own) and the drawing origin moved
// by offset (may be null). Answers where drawing stopped: the start of the first line that does
// not fit inside the clip, or the text length. A line taller than the clip that starts the pass
// is drawn on its own and the pass moves on, so the answer is past begin whenever text remains.
// With endFlag the caret is shown again at the end.
std::int64_t DrawText(Document* doc, PortRecord* state, std::int64_t begin, std::int64_t end, Shape clip,
                      const Point* offset, std::int64_t mode, bool endFlag);
// DrawText, then the page decorations when attributes2 asks for them (or mode -32).
std::int64_t DrawRange(Document* doc, PortRecord* state, std::int64_t begin, std::int64_t end, Shape clip,
                       const Point* offset, std::int64_t mode, bool endFlag);

// Draws a range with the page area, visible area and drawing state replaced for the call (each
// may be null: kept). Mode 0 when drawing is not enabled. Answers DrawText's result.
std::int64_t DrawDocumentRange(MemoryRef document, OffsetRange range, PortRecord* state, Shape pageArea,
                               Shape visibleArea, const Point* offset, std::int64_t mode);
std::int64_t DrawDocument(MemoryRef document, PortRecord* state, Shape pageArea, Shape visibleArea,
                          const Point* offset, std::int64_t mode);
// Lines firstLine to lastLine (numbers from 0, inclusive) converted to offsets first.
std::int64_t DrawLineRange(MemoryRef document, std::int64_t firstLine, std::int64_t lastLine,
                           PortRecord* state, Shape pageArea, Shape visibleArea, const Point* offset,
                           std::int64_t mode);

// drawingBracketProc verb 0 with the state (null: the document's port) and the port's clip set
// to the clip area (null: the visible area) when clipFlag is set. Answers the state used; end
// with EndDrawing.
PortRecord* BeginDrawing(Document* doc, PortRecord* state, Shape clip, bool clipFlag);
void EndDrawing(Document* doc, PortRecord* state);
// Draws now the runs of the lines drawn so far that still wait (a printed page's lines wait until
// the page's text is drawn): a hook that paints over the text by other means calls it first.
void FlushWaitingRuns();

// caretProc verb 8 on the caret when no range is selected.
void ShowCaret(Document* doc);

// ---- Page decorations ------------------------------------------------------------------------

// Calls the page procedure (null: drawPageProc) once per page that meets the clip (null: the
// visible area), and for the first page beyond it; mode -32 paints every page instead. Nothing
// for mode 0 or while drawing is not enabled. Clears attributes2 bit 22.
void DrawPageDecorations(Document* doc, PortRecord* state, const Point* offset, Shape clip, std::int64_t mode,
                         drawPageProcType pageProc);
void DrawPages(Document* doc, PortRecord* state, const Point* offset, Shape clip, std::int64_t mode);

// The number of the first page under the visible area (1 without repeating pages).
std::int64_t FirstVisiblePage(Document* doc);

// ---- Steps -----------------------------------------------------------------------------------

// Top and bottom of the lines of block around offsetInBlock that lie in the same container.
void GetLineGroupExtent(Document* doc, const TextBlock* block, std::int64_t offsetInBlock,
                        std::int64_t* outTop, std::int64_t* outBottom);
// The units of a segment to draw: one fewer when the style has one unit per character and the
// last one is a control character.
std::int64_t DrawableUnitCount(Document* doc, RunWalker* walker, const char16_t* chars,
                               std::int64_t textOffset, std::int64_t count);

// The rectangle (document coordinates) of a container: its page area rectangle moved by the
// repeat of its page. False when the page area has no rectangle.
bool ContainerRect(const Document* doc, std::int64_t container, Rect* out);
// Whether every container lies between the same left and right edges: the page area has at most
// one rectangle, and pages do not repeat to the right. Then an offset's page need not be found
// (which lays the text out) for its left and right.
bool ContainersShareLeftAndRight(const Document* doc);

// The origin of a container's page in port coordinates: origin (the drawing origin; may be null)
// plus the repeat offset of the container's page. eraseProc gets it as its offset point.
Point ContainerPageOrigin(const Document* doc, std::int64_t container, const Point* origin);

// Paints through eraseProc (verbs 0, 2, 1) the part of every container from from's to to's
// between the bottom of from and the top of to (port coordinates: moved by origin); from
// becomes to.
void PaintPagesBetween(Document* doc, const Point* origin, LineRecord* from, const LineRecord* to);
// Paints the page area above line (atEnd false) or below it to the bottom of its container
// (atEnd true; for a line group spanning containers, from the group's bottom), and remembers
// the extent painted.
void PaintOutsideText(Document* doc, const Point* origin, const TextBlock* block, const LineRecord* line,
                      bool atEnd);
// Paints line's container below it (document coordinates: from the line's bottom to the
// container's), the painting clipped as the pass is.
void PaintContainerBelow(Document* doc, const Point* origin, const LineRecord* line);
// Paints every page of the page area that meets the clip bounds (port coordinates).
void PaintAllPages(Document* doc, const Point* origin, const Rect* clipBounds);
// Paints the containers after line's (to the clip's bottom) that meet the clip bounds.
void PaintPagesAfter(Document* doc, const Point* origin, const LineRecord* line, const Rect* clipBounds);

// Paints the shape's components through the document's eraseProc inside the drawing bracket:
// verb 0 (prepare, page 1) with the bounds within clip, verb 2 (paint) for every component that
// meets clip with its index (from 1) and the meeting part, verb 1 (finish, page 1) with the whole
// bounds; target and offset are handed to every call, the verbs 0 and 1 share a state word.
// clip may be null (the bounds). Nothing for an empty shape or one that misses the clip.
void DrawShapeRects(MemoryRef document, Shape shape, void* target, const Point* offset, const Rect* clip);

}  // namespace TextEngine
