#pragma once
// A document's areas and the values that follow them: the page area the text is laid out into,
// the visible area it is shown through, the document extent that follows the laid-out text, the
// page count, rescaling to another resolution, and a few document values the text objects keep
// (page colour, the application's value, the memory tag, embedded-object ids). Each operation
// takes the document reference and locks it for the call. Coordinates are document units.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

enum class LastBlockLayout : bool { kKeep = false, kLayOutAgain = true };
enum class PageAreaScaling : bool { kKeep = false, kScale = true };

// Copies the page area's bounds and the visible area's bounds (each out may be null).
void GetAreaBounds(MemoryRef doc, Rect* outPage, Rect* outVisible);

// A given page rectangle becomes the whole page area (a change of its top, left or right lays the
// whole text out again; any change marks the page area changed in the port); a given visible
// rectangle becomes the visible area and its origin. Either may be null: kept. The extent then
// follows the page bounds and the document asks to be drawn.
void SetAreaRects(MemoryRef doc, const Rect* page, const Rect* visible);

// The extent's top, left and right become those of the page area's bounds.
void CopyPageBoundsToExtent(MemoryRef doc);

// Moves the visible area (bounds included) so that its top-left corner lands on the visible
// origin plus position (null: the current scroll position) minus delta (null: none).
void PlaceVisibleArea(MemoryRef doc, const Point* delta, const Point* position);

// Brings the extent up to date with the laid-out text (see detail/TEDocumentExtent.h).
void ComputeDocumentExtent(MemoryRef doc, LastBlockLayout layout);

// The number of pages the text takes: the page of the last block's bottom line, plus one. With
// outPage (may be null), the page area's bounds moved to that page.
std::int64_t CountPages(MemoryRef doc, Rect* outPage);

// Rescales the document made at resolution `from` to resolution `to`: the exclusion area, the
// page area with kScale, every style's and paragraph's distances; the text is laid out again.
// Nothing when either is 0 or they are equal.
void ChangeResolution(MemoryRef doc, std::int64_t to, std::int64_t from, PageAreaScaling pageArea);

// The colour the pages are painted in behind the text; setting it counts as a change.
void SetDocumentPageColor(MemoryRef doc, const Color* color);
void GetDocumentPageColor(MemoryRef doc, Color* out);

// A value kept for the application; the engine never reads it.
std::int64_t GetDocumentValue(MemoryRef doc);
void SetDocumentValue(MemoryRef doc, std::int64_t value);

// The memory tag every block of the document carries.
std::uint64_t GetDocumentTag(MemoryRef doc);

// A new embedded-object id, unique in the whole family of documents: counted in the topmost
// document of the parent links.
std::int64_t NextEmbedId(MemoryRef doc);

// Whether a shape's bounds record holds every one of its rectangles (a page area's bounds may be
// the paper around them, whose height is the page period).
bool BoundsHoldRects(MemoryRef shape);

}  // namespace TextEngine
