// Idle processing of a document: the caret blink and the keystrokes still buffered.

#include "engine/draw/TECaret.h"

#include "engine/draw/detail/TECaretBracket.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/format/TERecords.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelectionPoint.h"

namespace TextEngine {
namespace {

// Caret drawing is switched off while the document is inactive or has no caret at all.
constexpr std::int64_t kCaretDrawingOff = kAttrInactive | kAttrCaretHidden;

void BlinkCaret(Document* doc, std::int64_t step) {
    if (HasCaret(doc)) CaretVerbInBracket(doc, step);
}

bool AnyStyleBlinks(const Document* doc) {
    if (!doc->styles) return false;
    const MemoryLock lock(doc->styles);
    const StyleRecord* styles = lock.As<StyleRecord>();
    const std::int64_t count = GetRecordCount(doc->styles);
    for (std::int64_t i = 0; i < count; ++i)
        if (styles[i].Slot(kSlotBlinking) != 0) return true;
    return false;
}

// The blink is the caret's flip alone: an active document showing a caret it may draw, nothing
// typed waiting, and no procedure of the client's or blinking style that a due blink would draw.
bool BlinksCaretAlone(const Document* doc) {
    if ((doc->attributes & (kCaretDrawingOff | kAttrCaretHidden)) ||
        (doc->attributes2 & kAttr2CaretSuppressed))
        return false;
    if (doc->typedDrawMode != 0 || !HasCaret(doc)) return false;
    if (doc->hooks.caretProc != &DefaultCaret || doc->hooks.activateProc != &DefaultActivate) return false;
    return !AnyStyleBlinks(doc);
}

}  // namespace

std::int64_t IdleDocument(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t step = CaretBlinkDue(doc) ? kCaretBlinkDue : kCaretBlinkNotDue;
    doc->hooks.activateProc(doc, step);
    const std::int64_t pendingAtEntry = doc->typedDrawMode;
    if (doc->attributes & kCaretDrawingOff) return 0;
    if (doc->typedDrawMode != 0) FlushTypedKeys(document);
    BlinkCaret(doc, step);
    return doc->typedDrawMode != pendingAtEntry ? 1 : 0;
}

std::int64_t BlinkCaretUndrawn(MemoryRef document) {
    if (!document) return kBlinkNeedsDrawing;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!BlinksCaretAlone(doc)) return kBlinkNeedsDrawing;
    if (!CaretBlinkDue(doc)) return kBlinkNotDue;
    doc->attributes ^= kAttrCaretShown;
    return kBlinkFlipped;
}

}  // namespace TextEngine
