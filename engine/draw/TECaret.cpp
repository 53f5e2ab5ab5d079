// The caret verbs on request and at idle time, activation, the graphics port of the document's
// port record, drawing through another port, the last-drawn view, the device option and the
// engine-wide page colour.

#include "engine/draw/TECaret.h"

#include "engine/draw/detail/TECaretBracket.h"
#include "engine/draw/detail/TEDrawingBracket.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"

namespace TextEngine {
namespace {

// The custom text procedures' message and verb for a change of the drawing state.
constexpr std::int64_t kActivationMessage = 0;
constexpr std::int64_t kCustomTextVerbDrawing = 2;

// The bits mean inactive, so activating clears and deactivating sets. Any other verb leaves the
// bit alone, which lets SetActivation change one of its two states and keep the other.
void ApplyVerb(std::int64_t* attributes, std::int64_t verb, std::int64_t bit) {
    if (verb == kActivate) *attributes &= ~bit;
    if (verb == kDeactivate) *attributes |= bit;
}

// The custom-drawn styles are told of an activation change over the whole text: their custom
// text procedure with verb 2 (message 0), the new state (kStateActive or kStateInactive) as the
// first argument.
void TellCustomStylesOfActivation(Document* doc) {
    // Read from the attributes at the time of the call, so SetActivation must have applied its
    // verbs before the styles are told.
    const std::int64_t state = IsDocumentActive(doc) ? kStateActive : kStateInactive;
    RunCustomTextProcs(doc, nullptr, kActivationMessage, 0, doc->textLength, kCustomTextVerbDrawing, state, 0,
                       0);
}

// Takes the values by copy, so a later move or scale change of the document can be found by
// comparing against the stored view.
LastDrawnView CurrentView(const Document* doc) {
    LastDrawnView view;
    view.portOrigin = Point{doc->port.originV, doc->port.originH};
    view.visualOrigin = doc->visualOrigin;
    GetShapeBounds(doc->visibleArea, &view.visibleBounds);
    GetShapeBounds(doc->pageArea, &view.pageBounds);
    view.scaleFactor = doc->scaling.factor;
    return view;
}

}  // namespace

// A caret exists only when no ranges are selected and the selection holds at least one point. A
// count of 1 or more ranges answers false even if points are stored.
bool HasCaret(const Document* doc) {
    return doc->selectionRangeCount <= 0 && doc->selection && GetRecordCount(doc->selection) > 0;
}

// Neither the document nor its selection is tested here, so callers check HasCaret first.
void CaretVerbInBracket(Document* doc, std::int64_t verb) {
    const detail::DrawingBracketScope bracket(doc);
    // Declared after the bracket, so the selection is unlocked before the drawing bracket closes.
    // The lock must last through the hook call, which gets a pointer into the locked memory.
    MemoryLock lock(doc->selection);
    doc->hooks.caretProc(doc, lock.As<SelectionPoint>(), verb);
}

// A null document counts as inactive, as does one with any bit of kAttrInactive set.
bool IsDocumentActive(const Document* doc) {
    return doc && !(doc->attributes & kAttrInactive);
}

void DrawCaret(MemoryRef document, std::int64_t verb) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!IsDocumentActive(doc) || !HasCaret(doc)) return;
    CaretVerbInBracket(doc, verb);
}

std::int64_t IsCaretShown(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return (lock.As<Document>()->attributes & kAttrCaretShown) ? 1 : 0;
}

// Selected ranges count as shown whatever the caret bit says; the bit decides only when there are
// none.
std::int64_t IsSelectionShown(Document* doc) {
    if (!doc) return 0;
    return (doc->selectionRangeCount > 0 || (doc->attributes & kAttrCaretShown)) ? 1 : 0;
}

void HideSelectionIfShown(Document* doc, ShownSelection hide) {
    if (hide == ShownSelection::kHide && IsSelectionShown(doc)) HideSelection(doc, DrawingBracket::kWith);
}

// Compares the combined state before and after the two verbs. Only a change of that combined state
// reaches the custom styles.
void SetActivation(MemoryRef document, std::int64_t selectionVerb, std::int64_t displayVerb,
                   SelectionRedraw redraw) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const bool wasActive = IsDocumentActive(doc);
    ApplyVerb(&doc->attributes, selectionVerb, kAttrSelectionInactive);
    ApplyVerb(&doc->attributes, displayVerb, kAttrDisplayInactive);
    const bool active = IsDocumentActive(doc);
    const bool draw = redraw == SelectionRedraw::kYes;
    // The caret may still be missing although the state stayed the same, so a redraw request on an
    // active document shows it if hidden.
    if (active == wasActive) {
        if (draw && active && HasCaret(doc)) CaretVerbInBracket(doc, kCaretShowIfHidden);
        return;
    }
    // Without a redraw the caret is left as it is, but the custom styles must still learn the new
    // state.
    if (!draw) {
        TellCustomStylesOfActivation(doc);
        return;
    }
    // One bracket spans the caret and the custom styles. On activation the styles are told before
    // the caret appears; on deactivation the caret is hidden first and the styles are told last.
    const detail::DrawingBracketScope bracket(doc);
    if (active) TellCustomStylesOfActivation(doc);
    if (HasCaret(doc)) ShowSelection(doc, active ? kCaretDrawShowing : kCaretHideIfShown);
    if (!active) TellCustomStylesOfActivation(doc);
}

// Either output may be null to skip it. With a null document neither is written, so the caller's
// values stay.
void GetActivation(MemoryRef document, std::int64_t* outSelection, std::int64_t* outDisplay) {
    if (!document) return;
    MemoryLock lock(document);
    const std::int64_t attributes = lock.As<Document>()->attributes;
    if (outSelection) *outSelection = (attributes & kAttrSelectionInactive) ? kStateInactive : kStateActive;
    if (outDisplay) *outDisplay = (attributes & kAttrDisplayInactive) ? kStateInactive : kStateActive;
}

// Stores the pointer and hands back the old one, so that a caller can put it back later. Nothing
// is redrawn.
void* SetDrawingPort(MemoryRef document, void* port) {
    if (!document) return nullptr;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    void* previous = doc->port.context;
    doc->port.context = port;
    return previous;
}

void ReplaceDrawingPort(MemoryRef document, void* port) {
    SetDrawingPort(document, port);
}

// Draws the whole document into another port, with an optional scaling for this call only, and
// returns what the drawing left in asideValue.
std::int64_t DrawWithPort(MemoryRef document, void* port, const ScalingRecord* scaling) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Put back on every exit, failures included.
    struct Saved {
        Document* doc;
        void* context;
        void* temporary;
        ScalingRecord scaling;
        std::int64_t portScale;
        std::int64_t counter;
        ~Saved() {
            // The drawing counts as one step on the old counter: a document that came in at 7
            // draws from 0 and leaves at 8. This runs before the document is unlocked, because
            // saved is declared after the lock.
            doc->drawCounter = counter + 1;
            doc->scaling = scaling;
            doc->port.scaleFactor = portScale;
            doc->port.context = context;
            doc->temporaryPort = temporary;
        }
    } saved{doc,          doc->port.context,     doc->temporaryPort,
            doc->scaling, doc->port.scaleFactor, doc->drawCounter};
    // Cleared before drawing so that the answer holds nothing from an earlier call.
    doc->asideValue = 0;
    doc->temporaryPort = port;
    // The factor is kept in two places, which must change together. A null scaling draws at the
    // document's current one.
    if (scaling) {
        doc->scaling = *scaling;
        doc->port.scaleFactor = scaling->factor;
    }
    doc->drawCounter = 0;
    // The Linux port draws into the context of the port record, so the given port stands there
    // for the call (the document's own graphics port is set aside).
    doc->port.context = port;
    DrawDocument(document, nullptr, nullptr, nullptr, nullptr, kDrawPreferred);
    const std::int64_t aside = doc->asideValue;
    doc->asideValue = 0;
    return aside;
}

// Answers 1 when the view differs from the remembered one. With kRemember left out, repeated calls
// keep comparing against the same old view.
std::int64_t ViewChangedSinceLastDraw(Document* doc, RememberView remember) {
    if (!doc) return 0;
    const LastDrawnView now = CurrentView(doc);
    const LastDrawnView& last = doc->lastDrawn;
    // Page bounds are left out of the comparison when kDocInfoDefault is set, so a page area that
    // changes size does not count as a changed view then.
    const bool pagesCompared = !(doc->docInfo.flags & kDocInfoDefault);
    const bool changed = last.changed || now.portOrigin != last.portOrigin ||
                         now.visualOrigin != last.visualOrigin || now.scaleFactor != last.scaleFactor ||
                         now.visibleBounds != last.visibleBounds ||
                         (pagesCompared && now.pageBounds != last.pageBounds);
    // last refers to this same field, so the comparison has to be finished before the new view is
    // stored.
    if (remember == RememberView::kYes) doc->lastDrawn = now;
    return changed ? 1 : 0;
}

std::int64_t SetDeviceOption(MemoryRef document, std::int64_t value) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // An unchanged value returns before the invalidation, sparing the whole text a needless
    // update; the answer 1 means that the option really changed.
    if (doc->deviceOption == value) return 0;
    doc->deviceOption = value;
    InvalidateTextRange(doc, 0, doc->textLength);
    // The port's handler of the option does nothing on this platform.
    return 1;
}

std::int64_t GetDeviceOption(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return lock.As<Document>()->deviceOption;
}

// A null colour removes the document's own caret colour and resets the stored value. Otherwise the
// colour is copied, so the caller's need not outlive the call.
void SetCaretColor(MemoryRef document, const Color* color) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    doc->hasCaretColor = color != nullptr;
    doc->caretColor = color ? *color : Color{};
}

void SetPageColor(MemoryRef document, const Color& color) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Written to the shared globals, so every document that points to them gets the new colour.
    // Nothing is redrawn here.
    if (doc->globals) doc->globals->pageColor = color;
}

// Without globals there is no page colour to match, so the answer is 0.
std::int64_t IsPageColor(const EngineGlobals* globals, const Color& color) {
    return globals ? EqualColors(globals->pageColor, color) : 0;
}

// Compares red, green and blue exactly, with no tolerance: a difference of one step in a single
// component answers 0.
std::int64_t EqualColors(const Color& a, const Color& b) {
    return (a.red == b.red && a.green == b.green && a.blue == b.blue) ? 1 : 0;
}

}  // namespace TextEngine
