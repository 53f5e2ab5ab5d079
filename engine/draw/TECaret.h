#pragma once
// The caret and the small drawing state around it: drawing the caret on request through the
// document's caretProc, blinking it at idle time, activating and deactivating a document's
// selection and display (an inactive document shows no blinking caret), whether a caret or a
// highlight is shown, the graphics port of the document's port record, drawing through another
// port, the record of the view as last drawn, the device option and the engine-wide page colour.
//
// The caret verbs are those of TEDrawRecords.h (CaretVerb) plus kCaretBlinkNotDue. Operations taking
// `Document*` work on a document the caller has locked; the others take the document reference
// and lock it for the call. None of them fails; verbs that do not apply are ignored.

#include "engine/core/TEGeometry.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TESelection.h"

#include <cstdint>
#include <vector>

namespace TextEngine {

struct Document;
struct EngineGlobals;

// The blink steps of idle time handed to activateProc and caretProc: when the blink is due the
// caret flips (verb 1), else nothing happens (verb 2).
inline constexpr std::int64_t kCaretBlinkDue = 1;
inline constexpr std::int64_t kCaretBlinkNotDue = 2;

// SetActivation's verbs and GetActivation's states.
enum ActivationVerb : std::int64_t { kActivationLeave = 0, kActivate = 1, kDeactivate = 2 };
enum ActivationState : std::int64_t { kStateActive = 1, kStateInactive = 2 };

enum class ShownSelection : bool { kLeave = false, kHide = true };
enum class RememberView : bool { kNo = false, kYes = true };

// Whether neither deactivation bit is set.
bool IsDocumentActive(const Document* doc);

// When the document is active and the selection is a caret: caretProc with the verb inside a
// drawing bracket.
void DrawCaret(MemoryRef document, std::int64_t verb);

// 1 when the caret-shown attribute is set.
std::int64_t IsCaretShown(MemoryRef document);

// The area the selection paints as it shows now, in port coordinates and within the visible
// area: the highlight's rectangles of selected ranges, exactly as painted (two highlights differ
// only where these differ), or the caret's rectangle while it shows in an active document; none
// otherwise. A view repaints what changed of it.
std::vector<Rect> GetShownSelectionArea(MemoryRef document);

// The rectangle a caret at the offset would paint (left, top, one unit wide, as high as the
// character style before it), in port coordinates, when it lies within the visible area; none
// otherwise. Where a view marks another writer's caret.
std::vector<Rect> GetCaretAreaAt(MemoryRef document, std::int64_t offset);

// The area the highlight of the range [start, end) would paint, in port coordinates and within
// the visible area, whatever is selected: where a view marks a range of its text. None for an
// empty range.
std::vector<Rect> GetShownRangeArea(MemoryRef document, std::int64_t start, std::int64_t end);

// 1 when ranges are selected or the caret is shown.
std::int64_t IsSelectionShown(Document* doc);

// With kHide and a shown selection: HideSelection with a drawing bracket of its own.
void HideSelectionIfShown(Document* doc, ShownSelection hide);

// Idle processing: activateProc with the blink step (1 when the port says the blink is due, else
// 2); in an active document with caret drawing on (attributes 0x30008 clear) the buffered
// keystrokes are inserted and, with a caret, caretProc gets the step. Answers 1 when keystrokes
// were inserted.
std::int64_t IdleDocument(MemoryRef document);

// The idle blink of a caret whose place the caller knows and repaints itself. When idle time has
// nothing to do but flip the caret (an active document with a caret it may draw, no keystrokes
// buffered, the default caret and activation procedures and no blinking style), the blink's time
// is taken as IdleDocument takes it and, when it is due, the caret-shown attribute flips with
// nothing drawn. Otherwise nothing changes, and IdleDocument is what idle time needs.
enum BlinkUndrawn : std::int64_t { kBlinkNeedsDrawing = -1, kBlinkNotDue = 0, kBlinkFlipped = 1 };
std::int64_t BlinkCaretUndrawn(MemoryRef document);

// Each verb (kActivationLeave, kActivate, kDeactivate) sets or clears its deactivation bit.
// When the document's active state changed, the custom-drawn styles are told; with kYes a caret
// is shown (verb 6) or hidden (verb 5) with it. When it did not change, kYes shows the caret of
// an active document (verb 8).
void SetActivation(MemoryRef document, std::int64_t selectionVerb, std::int64_t displayVerb,
                   SelectionRedraw redraw);

// kStateActive or kStateInactive for the selection and for the display (either may be null).
void GetActivation(MemoryRef document, std::int64_t* outSelection, std::int64_t* outDisplay);

// The graphics port (the context of the document's port record): SetDrawingPort answers the
// previous one.
void* SetDrawingPort(MemoryRef document, void* port);
void ReplaceDrawingPort(MemoryRef document, void* port);

// Draws the whole document through port with the scaling (null: the document's own) and then
// restores the port record, the scaling and the temporary port; the draw counter rises by one.
// Answers the aside value the drawing left, which stays cleared.
std::int64_t DrawWithPort(MemoryRef document, void* port, const ScalingRecord* scaling);

// 1 when the port origin, visual origin, scale factor, visible bounds or page bounds (unless
// docInfo 0x0040) differ from the record of the last drawing, or its changed flag is set. With
// kYes the record takes the current values.
std::int64_t ViewChangedSinceLastDraw(Document* doc, RememberView remember);

// The drawing device's option. Setting a new value invalidates the whole text; answers 1 when it
// changed.
std::int64_t SetDeviceOption(MemoryRef document, std::int64_t value);
std::int64_t GetDeviceOption(MemoryRef document);

// The colour the document's caret shows in (a writer's own colour, say); null gives it back the
// inverse of the page colour. The caret takes it at its next painting.
void SetCaretColor(MemoryRef document, const Color* color);

// The engine-wide page colour (shared by every document of the engine).
void SetPageColor(MemoryRef document, const Color& color);
// 1 when red, green and blue equal the engine's page colour.
std::int64_t IsPageColor(const EngineGlobals* globals, const Color& color);
// 1 when red, green and blue are equal (the fourth word is not compared).
std::int64_t EqualColors(const Color& a, const Color& b);

}  // namespace TextEngine
