#pragma once
// The drawing port's drawing procedures: runs of text with their background, underline and strike
// line (glyph runs from the shaped line cache), tab underlines, marks for invisible characters,
// the selection highlight, the caret, the drawing bracket that makes a port record current,
// clipping and page-colour fills. Everything draws into the painter of the current port record
// (the engine globals' currentPort, set by the drawing bracket); a procedure that finds no current
// port or no painter draws nothing. The engine's coordinates grow downwards as Qt's do, so
// nothing is flipped; rectangles arrive moved by the drawing origin and scaled by the engine.
// No platform header here: the engine core calls these. Main thread only.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct EngineGlobals;
struct LayoutState;
struct PortRecord;
struct RunWalker;

// ---- Hook defaults -----------------------------------------------------------------------------

// The marks of a segment's invisible characters, with the style draw procedure's values: chars
// the segment's units (count of them drawn), lineState its SegmentDraw (see TEDrawRecords.h), whose
// units field says how many units the segment holds in all; positions are ignored.
void PortDrawInvisibles(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                        const float* positions, void* lineState);
void PortDrawingBracket(Document* doc, std::int64_t verb, PortRecord* port);

// ---- Caret and highlight painting ----------------------------------------------------------

// What the caret is painted with: the page colour, or its inverse while the caret shows.
enum class CaretInk : bool { kPage = false, kShowing = true };
// Fills the caret's rectangle (port coordinates) with the ink, inside a drawing bracket of its
// own when none is open.
void PortPaintCaret(Document* doc, const Rect& rect, CaretInk ink);
// Whether the current port record has a painter to paint with.
bool PortCanPaint(const Document* doc);
// Paints one rectangle (port coordinates) of the selection highlight with the highlight colours,
// blended with what is there (multiplied on a light page, excluded on a dark one).
void PortPaintHighlightRect(Document* doc, const Rect& rect);
// The drawing origin of the document's port: its port origin less its visual origin.
Point PortOrigin(const Document* doc);

// ---- Style and paragraph defaults ----------------------------------------------------------

// The style's drawing procedure: lineState is the SegmentDraw of the segment; positions are
// ignored (the run is measured with the style's own measuring procedure).
void PortDrawRun(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                 const float* positions, void* lineState);
// The paragraph's tab procedure: tab is the TabStop the segment names (or an empty one),
// lineState the SegmentDraw of the segment that ends at the tab.
void PortDrawTab(Document* doc, RunWalker* walker, const void* tab, void* lineState);
// The number of leader characters that fit width (from the width of four of them); 0 without a
// leader or a font.
std::int64_t TabLeaderCount(Document* doc, RunWalker* walker, char16_t leader, std::int64_t width);

// ---- Lines drawn whole ------------------------------------------------------------------------

// While a line is drawn, its runs wait to be drawn together when it ends (TEPortLineBatch.h):
// opened before the line's first run, closed after its last. Anything else the port paints
// draws the waiting runs first, so it goes over them as it did.
void PortOpenLineBatch();
void PortCloseLineBatch();
// The box of the line being drawn (port coordinates): its rows, from its top to its bottom, are
// where its glyphs may stand for a kept picture of them (engine/port/TELinePictures.h).
void PortSetLineBand(const Rect& line);
// Draws the waiting runs now.
void PortFlushLineBatch();
// Between these, lines that end keep their runs waiting (a printed page's lines): the
// backgrounds of all of them are filled together before the glyphs of each line in turn, so that
// the print writer sets the fill state once, not around every background.
void PortHoldLineBatches();
void PortReleaseLineBatches();

// ---- Procedures the engine calls directly ----------------------------------------------------

enum ClipVerb : std::int64_t { kClipToPageArea = 0, kClipToBounds = 1 };

// Sets the painter's clip to the shape's bounds (null: the visible area): verb 1 the bounds
// alone; verb 0 the bounds within the page rectangles (pages that repeat by the page-repeat
// flags) less the exclusion area. The port record's clip list narrows the result.
void PortClip(Document* doc, std::int64_t verb, Shape shape);
// Fills the rectangle (scaled with scaling and moved by offset, each may be null) with the
// current port's page colour; an empty rectangle draws nothing.
void PortFillRect(EngineGlobals* globals, const Rect* rect, const ScalingRecord* scaling,
                  const Point* offset);
// PortFillRect with the document's page colour (port coordinates, already moved and scaled).
void PortErase(Document* doc, const Rect* rect);
// A 1-unit line (or two, or dashed) of the underline kind under width units from origin (h: the
// start, v: the baseline), in the style's text colour, without antialiasing.
void PortDrawLines(Document* doc, const Point* origin, std::int64_t width, const StyleRecord* style,
                   std::int64_t kind);

enum UnderlineKindBit : std::int64_t {
    kUnderlineDouble = 0x01,
    kUnderlineDashed = 0x02,
    kUnderlineWords = 0x04,
    kUnderlinePlain = 0x08,
    kUnderlineAbove = 0x10,
};

void SaveOffscreenState(Document* doc);
void RestoreOffscreenState(Document* doc);
// The document's scaling goes into its port record.
void CopyScalingToPort(Document* doc);
// The port record's clip list, or null.
void* PortClipList(Document* doc);
// The per-page step of drawing and printing: done at once.
std::int64_t PortPageStep(Document* doc);
void PortNoOp(Document* doc);
std::int64_t PortZero(Document* doc, std::int64_t* out);
std::int64_t PortTrue(Document* doc);

// The current port record (null outside a drawing bracket).
PortRecord* CurrentPort(const EngineGlobals* globals);

}  // namespace TextEngine
