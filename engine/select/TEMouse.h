#pragma once
// Mouse selection: one operation turns a mouse press, the moves while the button is held and the
// release into a selection. A single click places the caret, a double click selects words, a
// triple click paragraphs, Shift extends, and the selection follows the pointer, scrolling the
// view when the pointer leaves it. Clicks on runs whose style handles the mouse itself, and clicks
// on hyperlinks, are handed to those.
//
// Operations work on a document the caller has locked. Window points are in the port's
// coordinates; document points are those of the hit test (TEPositions.h).

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct SelectionPoint;

// DragSelect's verbs.
enum MouseVerb : std::int64_t { kMouseDown = 0, kMouseMoved = 1, kMouseUp = 2 };

// Modifier flags of a mouse event, besides the selection unit flags of TESelection.h (which
// they share: Shift extends, 2 clicks select words, 3 or more paragraphs).
enum MouseModifier : std::int64_t {
    kMouseShift = 0x0001,
    kMouseDoubleClick = 0x0002,
    kMouseTripleClick = 0x0004,
    kMouseCommand = 0x0200,  // passed on to the hooks only
};

// attributes2 bit set from mouse down to mouse up.
inline constexpr std::int64_t kAttr2Tracking = 0x40000;

// What a style's click procedure is handed: the style's value procedure (slot 4 of the style
// procedures) gets the mouse verb and a pointer to this record, and answers nonzero when it took
// the click.
struct StyleClick {
    const SelectionPoint* rangeStart = nullptr;  // the current range's first point
    const SelectionPoint* hit = nullptr;         // the point the mouse hit
    const char16_t* text = nullptr;              // the units from rangeStart's offset on (may be null)
    std::int64_t textCount = 0;                  // how many of them are readable
    const LineRecord* segment = nullptr;         // rangeStart's line segment (may be null)
    std::int64_t flags = 0;                      // the mouse modifier flags
    void* userData = nullptr;                    // DragSelect's user data
};

// Whether DragSelect may scroll the view when the pointer leaves it.
enum class AutoScroll : bool { kOff = false, kAllowed = true };

// Applies one mouse event at the window point: verb kMouseDown, kMouseMoved (callers add
// kUnitAnchored to the flags while the button is held) or kMouseUp. Answers nonzero when a
// style's click procedure (its answer) or a hyperlink (the complement of its start offset) took
// the click, else 0.
std::int64_t DragSelect(Document* doc, const Point& window, std::int64_t verb, std::int64_t flags,
                        void* userData, AutoScroll autoScroll);

// Whether the pointer position starts a new range or moves the current one.
enum class TrackRange : bool { kStartNew = false, kMoveCurrent = true };

// Applies one pointer position (the hit point) to the selection with the unit flags and paints
// only the part of the highlight that changed.
void TrackSelection(Document* doc, const SelectionPoint& hit, std::int64_t flags, TrackRange range);

// Hands the verb to the click procedure of the style at the current range; answers its result.
std::int64_t PassClickToStyle(Document* doc, const SelectionPoint& hit, void* userData, std::int64_t flags,
                              std::int64_t verb);

// Default autoScrollProc: scrolls one unit in each direction given (1 towards the start, -1
// towards the end) and, when the view scrolls itself (attribute 0x10), moves the document point
// by the scroll so that the pointer keeps its place in the text.
void DefaultAutoScroll(Document* doc, std::int64_t hDirection, std::int64_t vDirection, Point* point,
                       std::int64_t drawMode);

}  // namespace TextEngine
