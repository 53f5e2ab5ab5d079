#pragma once
// Drawing the document: bringing the lines of a range up to date, handing each visible line
// segment to its style's drawing procedure, painting the page areas around the drawn lines
// through eraseProc, and the page decorations through drawPageProc. Pixels come from the
// drawing port (engine/port/detail/TEPortDraw.h); nothing here knows the platform.
//
// Operations taking `Document*` work on the locked document; the others lock it for the call.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct PortRecord;
struct TabStop;
struct TextBlock;

// Draw modes: the signed argument of every display request.
enum DrawMode : std::int64_t {
    kDrawLayoutOnly = 0,  // lay out, draw nothing
    kDrawPreferred = 1,   // drawn as 2
    kDrawDirect = 2,
    kDrawDirectNoPages = 3,  // 3, 4: no page painting
    kDrawDirectNoPages2 = 4,
    kDrawLineByLine = 5,  // each line's band first filled with the page colour
    kDrawLineByLineNoPages = 6,
    kDrawLineByLineNoPages2 = 7,
    kDrawBracketed = 8,  // 8, 9, 10: as 2, 3, 4 inside blockDrawBracketProc
    kDrawBracketedNoPages = 9,
    kDrawBracketedNoPages2 = 10,
    kDrawPagesOnly = -32,  // page decorations only: every page painted by the engine
};

// Attribute bits drawing reads and sets.
enum DrawAttribute : std::int64_t {
    kAttrCaretHidden = 0x08,
    kAttrInvisibles = 0x80,
    kAttrCaretShown = 0x40000,
    kAttrScaledView = 0x80000,
    kAttrDrawingPages = 0x100000,  // set by modes 5 to 10 for the pass
    kAttrPrinting = 0x200000,      // no page painting, no caret handling
};

enum DrawAttribute2 : std::int64_t {
    kAttr2LayoutBeforeDrawing = 0x2000,
    kAttr2PageDecorations = 0x400000,
    kAttr2CaretSuppressed = 0x2000000,
};

// eraseProc verbs.
enum EraseVerb : std::int64_t {
    kEraseBegin = 0,
    kEraseEnd = 1,
    kErasePaintArea = 2,
    kEraseContainer = 3,
};

// drawingBracketProc and blockDrawBracketProc verbs.
enum BracketVerb : std::int64_t { kBracketOpen = 0, kBracketClose = 1 };

// caretProc verbs.
enum CaretVerb : std::int64_t {
    kCaretToggle = 1,
    kCaretShow = 3,
    kCaretHide = 4,
    kCaretHideIfShown = 5,
    kCaretDrawShowing = 6,
    kCaretRedraw = 7,
    kCaretShowIfHidden = 8,
    kCaretLocate = 9,
};

// What the drawing pass tells a style's draw procedure (its lineState argument), the paragraph's
// tab procedure and drawInvisiblesProc about the segment being drawn. Coordinates are those of
// the port: the segment's rectangle moved by the drawing origin (and scaled).
struct SegmentDraw {
    Rect rect{};                  // the segment's rectangle
    std::int64_t baseline = 0;    // its baseline (rect bottom less the segment's descent)
    std::int64_t firstIndex = 0;  // the segment's first unit within its block
    std::int64_t textOffset = 0;  // its document offset
    std::int64_t count = 0;       // units drawn
    std::int64_t units = 0;       // all units of the segment (a final control character included)
    std::int64_t extra = 0;       // justification extra, whole points
    std::int64_t mode = 0;        // the line's draw mode
    std::uint16_t flags = 0;      // the segment's line flags
    bool endsText = false;        // the segment ends at the end of the text
    std::int64_t tabLeft = 0;     // the tab's space: from the segment's end
    std::int64_t tabRight = 0;    //   to the next segment's left
    const LineRecord* segment = nullptr;
};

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
// The rectangle scaled with the document's scaling when the scaled-view attribute is set.
void ScaleDrawRect(const Document* doc, Rect* rect);

// The rectangle (document coordinates) of a container: its page area rectangle moved by the
// repeat of its page. False when the page area has no rectangle.
bool ContainerRect(const Document* doc, std::int64_t container, Rect* out);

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
