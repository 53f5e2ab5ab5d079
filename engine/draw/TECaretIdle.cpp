// Idle processing of a document: the caret blink and the keystrokes still buffered.

#include "engine/draw/TECaret.h"

#include "engine/draw/detail/TECaretBracket.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelectionPoint.h"

namespace TextEngine {
namespace {

// Caret drawing is switched off while the document is inactive or has no caret at all.
constexpr std::int64_t kCaretDrawingOff = kAttrInactive | kAttrCaretHidden;

void BlinkCaret(Document* doc, std::int64_t step) {
    if (HasCaret(doc)) CaretVerbInBracket(doc, step);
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

}  // namespace TextEngine
