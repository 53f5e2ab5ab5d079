#pragma once
// Scrolling: moving the document under its visible area. The scroll position and its limits, the
// amounts of line, page, home and end steps, the conversion between scroll positions and scroll
// bar values, scrolling an offset into view, and the refresh after a scroll: the pixels are moved
// through the drawing port and only the strips the move exposed are drawn again.
//
// Positions and amounts are document units; an amount is positive towards the start of the
// document (up or left). Operations taking `Document*` work on a document the caller has locked;
// those taking the document reference lock it for the call. Amounts beyond the limits are
// clamped, never refused; nothing here fails except by running out of memory.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Scroll verbs; a positive verb moves towards the start, a negative one towards the end, and
// kScrollHome always goes to the start.
enum ScrollVerb : std::int64_t {
    kScrollNone = 0,
    kScrollUnit = 1,
    kScrollPage = 2,
    kScrollHome = 3,
    kScrollEnd = 4,
};

// Document attribute: the view handles scrolling itself; the visual origin stays where it is.
inline constexpr std::int64_t kAttrViewScrollsItself = 0x10;
// docInfo flags read by scrolling.
inline constexpr std::int64_t kDocInfoExtentIsPageBounds = 0x0020;
inline constexpr std::int64_t kDocInfoCaretKeepsViewPlace = 0x0400;
// attributes2 bits that switch automatic scrolling off on one axis.
inline constexpr std::int64_t kAttr2NoHorizontalAutoScroll = 0x80000;
inline constexpr std::int64_t kAttr2NoVerticalAutoScroll = 0x100000;
// A vertical step that finds no line at the edge moves this far.
inline constexpr std::int64_t kFallbackLineStep = 16;
// Scroll bar values stay at or below this.
inline constexpr std::int64_t kScrollValueLimit = 0x3FFFFFFC;

enum class ScrollExact : bool { kRounded = false, kExact = true };
enum class ScrollNotify : bool { kNo = false, kYes = true };
enum class ScrollEdge : bool { kTop = false, kBottom = true };
enum class HalfLineRule : bool { kPlain = false, kKeepCutLine = true };
enum class LineAlignment : bool { kNone = false, kAlign = true };
enum class LineStepFallback : bool { kZero = false, kSixteen = true };
enum class KeepScroll : bool { kNo = false, kYes = true };
enum class UpdateLayout : bool { kNo = false, kYes = true };

// One value per axis.
struct ScrollAxes {
    std::int64_t h = 0;
    std::int64_t v = 0;
    friend bool operator==(const ScrollAxes&, const ScrollAxes&) = default;
};

// ---- Parameters ------------------------------------------------------------------------------

// The units of a one-unit step (0 vertically: line based; 0 horizontally: an eighth of the
// visible width) and the slop, the room that can be scrolled beyond the document extent. Outputs
// may be null.
void SetScrollParams(MemoryRef document, std::int16_t hUnit, std::int16_t vUnit, std::int16_t hSlop,
                     std::int16_t vSlop);
void GetScrollParams(MemoryRef document, std::int16_t* hUnit, std::int16_t* vUnit, std::int16_t* hSlop,
                     std::int16_t* vSlop);

// Positions are rounded to multiples of 2^(n - 1) on an axis with n > 1; n <= 1 leaves the axis
// as it is. Reading answers 1 + the trailing zero bits of each mask (outputs may be null).
void SetScrollRounding(MemoryRef document, std::int64_t hN, std::int64_t vN);
void GetScrollRounding(MemoryRef document, std::int64_t* hN, std::int64_t* vN);

// ---- Limits and position ---------------------------------------------------------------------

// The document extent that scrolling is limited by: the extent, or the page area's bounds with
// docInfo 0x0020, ending with repeating pages at the bottom of the last page that holds text.
void GetDocumentExtent(Document* doc, Rect* out);
void GetDocumentExtent(MemoryRef document, Rect* out);

// The largest scroll positions (rounded down to the masks).
ScrollAxes GetMaxScroll(Document* doc);
void GetMaxScroll(MemoryRef document, std::int64_t* h, std::int64_t* v);

void GetScrollPosition(MemoryRef document, Point* out);
// Previous minus current position: what the last scrolling operation moved.
void GetScrollChange(MemoryRef document, std::int64_t* h, std::int64_t* v);

// Lowers a position above its maximum (after bringing the extent up to date), redrawing with the
// draw mode when one is given; answers 1 when the position changed.
std::int64_t ClampScrollPosition(MemoryRef document, std::int64_t drawMode);

// ---- Scrolling -------------------------------------------------------------------------------

// Scrolls by the amounts (clamped; on an axis that is not exact and has a rounding mask, rounded
// up to the granularity) and refreshes the view; the amounts applied come back in h and v.
void ScrollBy(Document* doc, std::int64_t* h, std::int64_t* v, ScrollExact hExact, ScrollExact vExact,
              ScrollNotify notify, std::int64_t drawMode);
void ScrollByUnits(MemoryRef document, std::int64_t hVerb, std::int64_t vVerb, std::int64_t drawMode);
void ScrollByUnits(Document* doc, std::int64_t hVerb, std::int64_t vVerb, std::int64_t drawMode);
void ScrollByAmount(MemoryRef document, std::int64_t h, std::int64_t v, std::int64_t drawMode);

// The amount a verb stands for on each axis (positive towards the start).
std::int64_t HorizontalScrollAmount(Document* doc, std::int64_t verb);
std::int64_t VerticalScrollAmount(Document* doc, std::int64_t verb);

// The distance from the edge of the visible rectangle (view coordinates) to the edge of the line
// that straddles it (see TEScrollLines.cpp); 0 when none does. The visible area's blocks are laid
// out on the way.
std::int64_t LineScrollAmount(Document* doc, const Rect& visible, ScrollEdge edge, HalfLineRule rule);
// The plain-rule amount at the visible top (bottom) edge; 16 when it is 0 (for the bottom edge
// 16 or 0 as asked).
std::int64_t LineScrollUp(Document* doc);
std::int64_t LineScrollDown(Document* doc, LineStepFallback fallback);

// The verbs' scroll computed without drawing: the change (old minus new position) comes back in
// hChange and vChange (may be null); the new position is kept only with kYes, and the visual
// origin never changes. With UpdateLayout::kYes the extent is brought up to date first.
void PreviewScroll(MemoryRef document, std::int64_t hVerb, std::int64_t vVerb, KeepScroll keep,
                   UpdateLayout update, std::int64_t* hChange, std::int64_t* vChange);

// ---- Scroll bar values -----------------------------------------------------------------------

struct ScrollScale {
    ScrollAxes maxima;        // largest positions
    ScrollAxes divisors;      // powers of two that keep the values at or below 0x3FFFFFFC
    ScrollAxes scaledMaxima;  // maxima / divisors: the scroll bars' maxima
};
ScrollScale GetScrollScale(Document* doc);

// The scroll bar values and maxima (each may be null); answers 1 when a requested value differs
// from the one last reported, and keeps the new ones.
std::int64_t GetScrollValues(MemoryRef document, std::int64_t* hValue, std::int64_t* vValue,
                             std::int64_t* hMaximum, std::int64_t* vMaximum);

// Scrolls to the position the scroll bar values stand for: vertically in proportion to the
// maximum, laying text blocks out only down to the one that reaches the view.
void SetScrollValues(MemoryRef document, std::int64_t hValue, std::int64_t vValue, LineAlignment align,
                     std::int64_t drawMode);

// maximum value x ratio (16.16) rounded to the nearest integer, times the divisor.
std::int64_t ProportionalScrollTarget(std::int64_t maximumValue, Fixed ratio, std::int64_t divisor);

// Scrolls the caret rectangle of offset (-1: the insertion offset) into view, keeping the
// margins from the view's edges when the rectangle is small; answers 1 when it scrolled.
std::int64_t ScrollToOffset(MemoryRef document, std::int64_t offset, std::int64_t hMargin,
                            std::int64_t vMargin, LineAlignment align, std::int64_t drawMode);

// ---- Refresh ---------------------------------------------------------------------------------

// Moves the pixels of the visible area by the last scroll through the drawing port and redraws
// the exposed strips (scrollBitsProc and scrollRefreshProc are told around it).
void RefreshAfterScroll(Document* doc, ScrollNotify notify, std::int64_t drawMode);

// Redraws the strips a scroll by the amounts exposes at the visible area's edges, for pixels that
// someone else moved. scrollOrigin (may be null) is the scroll position that move went to: it
// becomes the document's position first (clamped, the previous position kept, the visual origin
// following unless the view scrolls itself), so that the strips show what now borders the moved
// pixels; null when the position is already current. extra (may be null) moves the drawing
// origin of the strips' text, as the offset of DrawText does; the strips stay where they are.
void ScrollRegion(Document* doc, std::int64_t h, std::int64_t v, const Point* scrollOrigin,
                  const Point* extra, std::int64_t drawMode);

// With a caret in an active document: places the caret again after a scroll (with docInfo 0x0400
// at its remembered place in the view) and shows it.
void RestoreCaretAfterScroll(Document* doc);

// ---- Images of the view ------------------------------------------------------------------------

// The pixel forms of the images the drawing port makes of the visible area: 32 bits a pixel
// (alpha, red, green and blue bytes, premultiplied) or 8 (grey levels).
enum class VisibleImageKind : std::int64_t { kColour = 32, kGrey = 8 };
enum class CaptureFirst : bool { kNo = false, kYes = true };

// With kYes: draws the visible area afresh into a bitmap of its bounds (port pixels: scaled in a
// scaled view) through the drawing port, as the document now shows it (its page colour, the text
// and page decorations at its scroll position), and keeps that image as the document's last one
// in place of the one before. Answers the last image made: a pixel map (engine/embed/TEPixelMap.h)
// whose bounds are the visible bounds, owned by the document until the next capture or its
// disposal; null when none has been made. An empty or too large visible area, one that starts
// above or left of the port's origin, or a kind the port does not make, makes no image and leaves
// the last one.
MemoryRef CaptureVisibleImage(MemoryRef document, VisibleImageKind kind, CaptureFirst first);

}  // namespace TextEngine
