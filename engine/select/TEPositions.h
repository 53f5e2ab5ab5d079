#pragma once
// Text positions on the laid-out page: locating selection points on their line segments, the
// default hit test from a point to the nearest offset, snapping offsets to character boundaries,
// the caret rectangle and the bounds of ranges, and the page geometry of points (which page of a
// repeating page cycle holds a point, what a point lies over).
//
// Operations taking `Document*` work on a document the caller has locked (hook procedures and
// the engine's own callers); those taking the document reference lock it for the call. Offsets
// beyond the text are clamped to it.
//
// Right-to-left text: the line builder places right-to-left segments through
// ReverseRightToLeftSegments and MirrorLineRuns, and a caret at a direction boundary gets its
// second position through AdjustCaretAtDirectionBoundary. The hit test itself measures from each
// segment's left edge, which is exact for left-to-right segments.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct ParagraphRecord;
struct SelectionPoint;
struct TextBlock;

// Hit flags of DefaultPointToChar.
enum HitFlag : std::int64_t {
    kHitBoundaryBefore = 0x1,  // the boundary at or left of the point, never the one right of it
    kHitNoSnap = 0x2,          // no snapping: the offset may stay in hidden text or inside a
                               // style's multi-unit character (it is still a cluster boundary)
};

// Point classification mask of ClassifyPoint.
enum PointClass : std::uint16_t {
    kPointInVisibleArea = 0x0001,
    kPointInPage = 0x0002,
    kPointInExclusion = 0x0004,
    kPointInPageText = 0x0008,  // inside a page and above the bottom of the document extent
    kPointInPageGap = 0x0010,
    kPointLeftOfExtent = 0x0020,
    kPointRightOfExtent = 0x0040,
    kPointAboveExtent = 0x0080,
    kPointBelowExtent = 0x0100,
    kPointOverLinkSource = 0x0200,
    kPointOverLinkTarget = 0x0400,
};

// Distance right of a carriage return's left edge beyond which a click steps over it.
inline constexpr std::int64_t kStepOverDistance = 5;
// How much the point grows per attempt while the hit test looks for a block.
inline constexpr std::int64_t kBlockSearchGrowth = 8;

// ---- Selection points ----------------------------------------------------------------------

// Fills lineIndex, lineStart, x and xAlternate of the point from its offset (clamped to the
// text); keeps flags 0x0004 to 0x0020, sets 0x0002 when the caret goes to the end of the
// previous line (asked by the point's 0x0002 or by the style at the offset) and drops the rest.
// The block holding the offset is laid out first.
void LocateSelectionPoint(Document* doc, SelectionPoint* point);

// The second caret position at a boundary between segments of opposite directions; points in
// the middle of a segment and empty texts are left alone.
void AdjustCaretAtDirectionBoundary(Document* doc, TextBlock* block, SelectionPoint* point);

// Default pointToCharProc: the selection point nearest the document point, with the clamped
// point in hitV/hitH; answers the offset. The offset is always a grapheme-cluster boundary (ICU's
// character breaks): a click in a cluster's left half lands before it, in its right half after
// it, also where one cluster is wider than the column.
std::int64_t DefaultPointToChar(Document* doc, const Point* point, std::int64_t hitFlags,
                                SelectionPoint* out);
// The procedure installed in the hook slot: DefaultPointToChar with the caller's hit flags.
std::int64_t PointToCharHook(Document* doc, const Point* point, std::int64_t hitFlags, SelectionPoint* out);

// Moves the offset out of hidden text (when the document hides it) and off units that continue
// a character cluster, in the point's snapping direction; answers 1 when it moved.
std::int64_t SnapToCharacterBoundary(Document* doc, SelectionPoint* point);

// After a click at {v, h}: when the character at the point's offset is a carriage return and the
// click lies within its rectangle's height and more than 5 units right of its left edge, the
// offset moves past it (and past a line feed right after it: the two are one cluster) and the
// flags become exactly 0x0001.
void StepOverSpecialCharacter(Document* doc, SelectionPoint* point, std::int64_t v, std::int64_t h);

// The caret rectangle (one unit wide) of offset (-1: the first selection point) minus the visual
// origin; answers 1 when the selection is a caret, 0 when ranges are selected.
std::int64_t GetCaretRect(MemoryRef document, std::int64_t offset, Rect* out);

// The bounding rectangle of the ranges (OffsetRange records; null: the selection), with the
// visual origin subtracted when asked and scaled when asked; answers the descent of the first
// range's line.
std::int64_t GetOffsetRangeBounds(MemoryRef document, MemoryRef ranges, bool subtractOrigin, bool scale,
                                  Rect* out);

// ---- Direction -----------------------------------------------------------------------------

// -1 right to left, 1 left to right: the paragraph's direction, or the system direction when the
// record says 0 (or there is none).
std::int64_t ParagraphDirection(const ParagraphRecord* paragraph);

// Left and right of count segments from first (0: up to the segment that ends the line).
// available is the number of records from first on (the end record excluded).
void SegmentRunExtent(const LineRecord* first, std::int64_t count, std::int64_t available,
                      std::int64_t* outLeft, std::int64_t* outRight);

// A horizontal stretch of a line: the area a line's segments are placed in, or a run's extent.
struct LineSpan {
    std::int64_t left = 0;
    std::int64_t right = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// Re-places each right-to-left run of two or more segments of the line that starts at first
// (count segments, 0: up to the segment that ends the line; available bounds the records) from
// the run's first left edge, last segment first, each keeping its width.
void ReverseRightToLeftSegments(LineRecord* first, std::int64_t count, std::int64_t available);

// (area left + area right) - (run left + run right) for the same-direction run of segments
// holding segments[index] (count records from segments on).
std::int64_t RunMirrorShift(const LineSpan& area, const LineRecord* segments, std::int64_t count,
                            std::int64_t index);

// In a right-to-left paragraph (direction -1) moves each same-direction run of the line by its
// mirror shift, so that runs follow each other from the right; left-to-right lines stay.
void MirrorLineRuns(const LineSpan& area, LineRecord* first, std::int64_t direction, std::int64_t count,
                    std::int64_t available);

// The position (span) reflected inside the area.
std::int64_t MirrorPosition(const LineSpan& area, std::int64_t position);
LineSpan MirrorSpan(const LineSpan& area, const LineSpan& span);

// When the system direction changed since the last call (the first call always counts): every
// block is marked for layout and every selection point stale; answers 1 then, else 0.
std::int64_t CheckSystemDirection(Document* doc);

// ---- Pages and points ----------------------------------------------------------------------

// A point of the scaled view as a document point: unscaled, plus the visual origin.
void ViewToDocumentPoint(const Document* doc, Point* point);

// Window point to document point: unscaled, plus the visual origin and the extra offset (may be
// null), minus the port origin.
void WindowToDocumentPoint(Document* doc, const Point* window, const Point* extra, Point* out);

// The index within the page cycle of page number, with the offset {v, h} of its repeat (may be
// null); unchanged with a zero offset when pages do not repeat.
std::int64_t RepeatedPageIndex(Document* doc, std::int64_t page, Point* outOffset);

// The repeat of the page cycle that holds the document point (pages repeating), with its offset,
// the two periods and the last page's bottom (each out may be null). With subtractOrigin the
// point is a window point whose visual origin must be added back first.
std::int64_t PageIndexAtPoint(Document* doc, const Point* point, Point* outRepeatOffset,
                              std::int64_t* outPeriodH, std::int64_t* outPeriodV, std::int64_t* outLastBottom,
                              bool subtractOrigin);

// Index (from 1) of the page rectangle under the window point, 0 when none; mask (may be null)
// gets 0x0010 added for a point in the gap between repeated pages.
std::int64_t PageShapeIndexAtPoint(Document* doc, const Point* window, const Point* extra,
                                   std::uint16_t* mask);

// What the window point lies over (PointClass bits).
std::uint16_t ClassifyPoint(Document* doc, const Point* window, const Point* extra);

// The rectangle of page number (0-based, across repeats) with its repeat offset and the insets of
// pageMarginsProc applied; false when the page area has no page rectangle.
bool GetPageRect(Document* doc, std::int64_t page, Rect* out);

// The index within the page cycle of the page that holds the rectangle; outPage and
// outRepeatOffset may be null.
std::int64_t PageIndexOfRect(Document* doc, const Rect* rect, std::int64_t* outPage, Point* outRepeatOffset);

}  // namespace TextEngine
