#pragma once
// The per-document hook table: the procedures through which the embedding application changes
// how the engine lays out, draws and reacts. Listed once here with each slot's default; a
// document copies the engine's default table when it is made, and every table installed has its
// empty slots filled with the defaults, so callers never test a slot for null. Only
// pageDecorationProc and selectionChangedProc default to null: their absence means "none" (no
// page decorations, nobody told of selection changes), and their callers test for it.

#include "engine/core/TEGeometry.h"
#include "engine/core/detail/TENoOpProc.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LayoutState;
struct RunWalker;
struct SelectionPoint;
struct TextBlock;
struct LineRecord;
struct StyleRecord;
struct ParagraphRecord;
struct FontRecord;
struct PortRecord;

// X(name, result, parameters, default), in slot order. The default is the procedure of the area
// that owns the step, detail::kNoOp (does nothing and answers zero or false) or, for the two
// slots that may stay empty, nullptr. What the engine passes to the slots whose arguments are not
// plain from their names:
// - drawInvisiblesProc: the values the segment's style draw procedure gets (the units drawn and
//   the SegmentDraw of engine/draw/TEDrawRecords.h as lineState; positions null).
// - drawPageProc, pageDecorationProc: the page area's rectangles, the page number (0 without
//   repeating pages), the page's origin, the draw mode (1 passed as 5) and the call number:
//   with repeating pages 0, 1, 2 ... and -1 for the last call (the first page beyond the clip);
//   without, one call numbered 0 for a procedure the caller gave, -1 for drawPageProc.
// - eraseProc: the page number (from 1; in DrawShapeRects 1 for verbs 0 and 1, the component's
//   index for verb 2), the rectangle to paint in port coordinates, the drawing target, the offset
//   point (page painting: the page's origin, i.e. the drawing origin plus its repeat offset), the
//   verb (0 prepare, 1 finish, 2 paint, 3 a page starts) and the caller's data (page painting: a
//   state word shared by the verbs 0 and 1 of one call, else null).
// - autoScrollProc: the directions (1 towards the start, -1 towards the end, 0 none), the window
//   point of the drag (in/out: moved by the scroll when the view scrolls itself) and the
//   document's auto-scroll draw mode.
// - selectionChangedProc: the unit flags, start and end as the caller gave them (-1 included).
// - linesChangedProc: lines of the text were built anew, placed elsewhere or went (a layout that
//   only looks ahead reports none): the band of document coordinates, top to bottom, that they
//   covered before or cover now, so that whatever shows the text repaints it; bottom is
//   kLinesChangedToEnd when everything from top down moved. Left and right bound the lines'
//   rectangles across (kLinesChangedFromLeft and kLinesChangedToRight: the whole width).
// - lineDrawnProc: after each line is drawn, the walker on the line, the line's start and end
//   offsets in the text (the end past its break), its block, its first and last segment records,
//   the line's rectangle in port coordinates from its top (space before included) to its bottom,
//   and the line's draw mode.
// - drawStyleProc: before each segment is drawn, the walker on it (its style the run's), the
//   segment's first text offset and unit count, and drawn, a copy of the run's style: answering
//   true draws the segment in drawn instead (a colour or style of the drawing only; the text's
//   runs stay as they are).
// - measureTextProc: after the port's procedure has measured a run (not one of a hidden style),
//   the walker on it, its count units and their count + 1 positions (in document coordinates,
//   from the run's origin), and the scale they were measured at (1, or the document's); a
//   replacement may move the positions (the text's character spacing), and the layout, the
//   drawing and the printing of the run all take them as moved.
#define TE_HOOK_SLOTS(X)                                                                                     \
    X(lineInitProc, void, (Document * doc, LayoutState * state, std::int64_t verb, std::int64_t value),      \
      detail::kNoOp)                                                                                         \
    X(buildLineProc, std::int64_t, (Document * doc, LayoutState * state), BuildLine)                         \
    X(adjustLineProc, void,                                                                                  \
      (Document * doc, LayoutState * state, LineRecord * segments, std::int64_t count, Rect * lineRect,      \
       const ParagraphRecord* paragraph),                                                                    \
      DefaultAdjustLine)                                                                                     \
    X(lineEndProc, std::int64_t, (Document * doc, LayoutState * state), DefaultLineEnd)                      \
    X(lineValueProc, std::int64_t,                                                                           \
      (Document * doc, LayoutState * state, const char16_t* chars, LineRecord* segment, std::int64_t start,  \
       std::int64_t length),                                                                                 \
      KeepSegmentLength)                                                                                     \
    X(lineSegmentProc, std::int64_t,                                                                         \
      (Document * doc, TextBlock * block, RunWalker * walker, const char16_t* chars, std::int64_t lineStart, \
       std::int64_t* breakOffset, std::int64_t x, std::int64_t limit, const float* positions,                \
       const std::uint16_t* classes, std::int64_t* widthBefore, bool freeIntervals),                         \
      DefaultLineBreak)                                                                                      \
    X(highlightRegionProc, void, (Document * doc, MemoryRef ranges, MemoryRef shape),                        \
      DefaultHighlightRegion)                                                                                \
    X(drawHighlightProc, void, (Document * doc, MemoryRef shape), DefaultDrawHighlight)                      \
    X(loadBlockProc, void, (Document * doc, TextBlock * block), LoadBlockText)                               \
    X(splitBlockProc, std::int64_t, (Document * doc, TextBlock * block), FindSplitPoint)                     \
    X(caretProc, std::int16_t, (Document * doc, SelectionPoint * point, std::int64_t verb), DefaultCaret)    \
    X(activateProc, void, (Document * doc, std::int64_t verb), DefaultActivate)                              \
    X(pointToCharProc, std::int64_t,                                                                         \
      (Document * doc, const Point* point, std::int64_t hitFlags, SelectionPoint* out), PointToCharHook)     \
    X(initFontProc, void, (Document * doc, FontRecord * font), PrepareFontRecord)                            \
    X(drawInvisiblesProc, void,                                                                              \
      (Document * doc, RunWalker * walker, const char16_t* chars, std::int64_t count,                        \
       const float* positions, void* lineState),                                                             \
      PortDrawInvisibles)                                                                                    \
    X(autoScrollProc, void,                                                                                  \
      (Document * doc, std::int64_t hDirection, std::int64_t vDirection, Point * point,                      \
       std::int64_t drawMode),                                                                               \
      DefaultAutoScroll)                                                                                     \
    X(scrollBitsProc, void, (Document * doc, std::int64_t dh, std::int64_t dv), detail::kNoOp)               \
    X(scrollRefreshProc, void, (Document * doc, std::int64_t verb, MemoryRef shape), detail::kNoOp)          \
    X(drawPageProc, void,                                                                                    \
      (Document * doc, const Rect* rects, std::int64_t count, std::int64_t page, const Point* origin,        \
       std::int64_t mode, std::int64_t callNumber),                                                          \
      detail::kNoOp)                                                                                         \
    X(pageDecorationProc, void,                                                                              \
      (Document * doc, const Rect* rects, std::int64_t count, std::int64_t page, const Point* origin,        \
       std::int64_t mode, std::int64_t callNumber),                                                          \
      nullptr)                                                                                               \
    X(blockDrawBracketProc, void, (Document * doc, TextBlock * block, std::int64_t verb), detail::kNoOp)     \
    X(progressProc, void, (Document * doc, std::int64_t verb, std::int64_t current, std::int64_t total),     \
      detail::kNoOp)                                                                                         \
    X(undoNotifyProc, void, (Document * doc, MemoryRef record, void* other, std::int64_t verb),              \
      detail::kNoOp)                                                                                         \
    X(paragraphRangeProc, std::int64_t, (Document * doc, OffsetRange * range), DefaultParagraphRange)        \
    X(eraseProc, void,                                                                                       \
      (Document * doc, std::int64_t page, const Rect* rect, void* target, const Point* offset,               \
       std::int64_t verb, void* data),                                                                       \
      DefaultErase)                                                                                          \
    X(insertFormatProc, std::int64_t,                                                                        \
      (Document * doc, std::int64_t caretOffset, std::int64_t answer, char16_t* units, std::int64_t* count), \
      DefaultSmartQuotes)                                                                                    \
    X(pageBreakProc, std::int64_t,                                                                           \
      (Document * doc, TextBlock * block, void* editResult, std::int64_t firstChanged,                       \
       std::int64_t lastChanged, std::int64_t mode),                                                         \
      DefaultPageBreak)                                                                                      \
    X(offsetChangedProc, void, (Document * doc, std::int64_t offset, std::int64_t delta), detail::kNoOp)     \
    X(clickProc, std::int64_t,                                                                               \
      (Document * doc, std::int64_t verb, std::int64_t flags, std::int64_t result,                           \
       const SelectionPoint* first, const SelectionPoint* second),                                           \
      detail::kNoOp)                                                                                         \
    X(drawingBracketProc, void, (Document * doc, std::int64_t verb, PortRecord * port), PortDrawingBracket)  \
    X(pageMarginsProc, bool, (Document * doc, std::int64_t page, Rect * insets, std::int64_t flag),          \
      detail::kNoOp)                                                                                         \
    X(charTransformProc, std::uint32_t,                                                                      \
      (Document * doc, std::uint32_t character, std::int64_t unitsPerChar, const StyleRecord* style,         \
       const FontRecord* font, std::uint32_t charClass),                                                     \
      KeepCharClass)                                                                                         \
    X(reservedProc, std::int64_t, (Document * doc), detail::kNoOp)                                           \
    X(insertFilterProc, std::int64_t, (Document * doc, const char16_t* units, std::int64_t count),           \
      detail::kNoOp)                                                                                         \
    X(selectionChangedProc, void,                                                                            \
      (Document * doc, std::int64_t flags, std::int64_t start, std::int64_t end), nullptr)                   \
    X(lineDrawnProc, void,                                                                                   \
      (Document * doc, RunWalker * walker, std::int64_t lineStart, std::int64_t lineEnd,                     \
       const TextBlock* block, const LineRecord* first, const LineRecord* last, const Rect* lineRect,        \
       std::int64_t mode),                                                                                   \
      detail::kNoOp)                                                                                         \
    X(linesChangedProc, void,                                                                                \
      (Document * doc, std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right),        \
      detail::kNoOp)                                                                                         \
    X(drawStyleProc, bool,                                                                                   \
      (Document * doc, RunWalker * walker, std::int64_t textOffset, std::int64_t count,                      \
       StyleRecord * drawn),                                                                                 \
      detail::kNoOp)                                                                                         \
    X(measureTextProc, void,                                                                                 \
      (Document * doc, RunWalker * walker, const char16_t* chars, std::int64_t count, float* positions,      \
       double scale),                                                                                        \
      KeepMeasuredPositions)

#define TE_HOOK_TYPE(name, result, params, fallback) using name##Type = result(*) params;
TE_HOOK_SLOTS(TE_HOOK_TYPE)
#undef TE_HOOK_TYPE

struct HookTable {
#define TE_HOOK_FIELD(name, result, params, fallback) name##Type name = nullptr;
    TE_HOOK_SLOTS(TE_HOOK_FIELD)
#undef TE_HOOK_FIELD
};

inline constexpr int kHookSlotCount = 39;

// linesChangedProc's bottom when everything below the top moved.
inline constexpr std::int64_t kLinesChangedToEnd = INT64_MAX;
// linesChangedProc's left and right when the band spans the whole width.
inline constexpr std::int64_t kLinesChangedFromLeft = INT64_MIN;
inline constexpr std::int64_t kLinesChangedToRight = INT64_MAX;
static_assert(sizeof(HookTable) == kHookSlotCount * sizeof(void*));

// Every slot holding its default, as listed above.
HookTable DefaultHookTable();

// Gives every null slot of hooks its default (the two nullable slots stay as they are), for each
// table a document or the engine takes over.
void FillMissingHooks(HookTable* hooks);

// Default lineValueProc: answers the segment length it is given (a replacement may shorten it, or
// answer 0 to end the line before a segment that is not the line's first).
std::int64_t KeepSegmentLength(Document* doc, LayoutState* state, const char16_t* chars, LineRecord* segment,
                               std::int64_t start, std::int64_t length);

// Default measureTextProc: leaves the measured positions as they are.
void KeepMeasuredPositions(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                           float* positions, double scale);

// Default charTransformProc: answers the character class it is given.
std::uint32_t KeepCharClass(Document* doc, std::uint32_t character, std::int64_t unitsPerChar,
                            const StyleRecord* style, const FontRecord* font, std::uint32_t charClass);

}  // namespace TextEngine
