// The held layout of a document: the depth of its holds and the span waiting to be laid out.

#include "engine/layout/TELayoutHold.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"

#include <algorithm>

namespace TextEngine {

void HoldLayout(MemoryRef document) {
    if (!document) return;
    MemoryLock lock(document);
    ++lock.As<Document>()->heldLayout.depth;
}

void ReleaseLayout(MemoryRef document, HeldSpan span) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    HeldLayout& held = doc->heldLayout;
    if (held.depth <= 0 || --held.depth > 0) return;
    const bool waiting = held.waiting;
    const std::int64_t from = held.start;
    const std::int64_t to = doc->textLength - held.tail;
    held = HeldLayout{};
    if (!waiting) return;
    if (span == HeldSpan::kLeaveMarked)
        InvalidateTextRange(doc, from, std::max(from, to));
    else
        LayoutRange(doc, from, std::max(from, to));
}

bool IsLayoutHeld(MemoryRef document) {
    if (!document) return false;
    MemoryLock lock(document);
    return lock.As<Document>()->heldLayout.depth > 0;
}

bool DeferWholeLayout(MemoryRef document) {
    if (!document) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return detail::DeferLayout(doc, 0, doc->textLength, 0);
}

namespace detail {

// The end is kept as its distance from the text's end: text put in or taken out before it (the
// changes of a batch often run from the last paragraph to the first) moves it along.
bool DeferLayout(Document* doc, std::int64_t from, std::int64_t to, std::int64_t drawMode) {
    HeldLayout& held = doc->heldLayout;
    if (held.depth <= 0 || drawMode != 0) return false;
    from = std::clamp<std::int64_t>(from, 0, doc->textLength);
    to = std::clamp<std::int64_t>(to, from, doc->textLength);
    const std::int64_t tail = doc->textLength - to;
    held.start = held.waiting ? std::min(held.start, from) : from;
    held.tail = held.waiting ? std::min(held.tail, tail) : tail;
    held.waiting = true;
    return true;
}

}  // namespace detail

}  // namespace TextEngine
