// The scopes of a typed key and of its repaint over a document's waiting page breaks, and the
// public finish (the layout itself leaves them waiting and runs them: TELineLayout.cpp).

#include "engine/layout/TEWaitingPageBreaks.h"

#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {
namespace {

// Counts a scope in or out of one of the document's depths.
void Count(MemoryRef document, std::int32_t WaitingPageBreaks::*depth, std::int32_t by) {
    if (!document) return;
    MemoryLock lock(document);
    lock.As<Document>()->waitingPageBreaks.*depth += by;
}

}  // namespace

TypedKeyPageBreaks::TypedKeyPageBreaks(MemoryRef document) : mDocument(document) {
    Count(mDocument, &WaitingPageBreaks::keyDepth, 1);
    if (!mDocument) return;
    MemoryLock lock(mDocument);
    mWaitsBefore = lock.As<Document>()->waitingPageBreaks.waits;
}

bool TypedKeyPageBreaks::LeftWaiting() const {
    if (!mDocument) return false;
    MemoryLock lock(mDocument);
    return lock.As<Document>()->waitingPageBreaks.waits != mWaitsBefore;
}

TypedKeyPageBreaks::~TypedKeyPageBreaks() {
    Count(mDocument, &WaitingPageBreaks::keyDepth, -1);
}

WaitingPageBreaksHold::WaitingPageBreaksHold(MemoryRef document) : mDocument(document) {
    Count(mDocument, &WaitingPageBreaks::holdDepth, 1);
}

WaitingPageBreaksHold::~WaitingPageBreaksHold() {
    Count(mDocument, &WaitingPageBreaks::holdDepth, -1);
}

bool HasWaitingPageBreaks(MemoryRef document) {
    if (!document) return false;
    MemoryLock lock(document);
    return lock.As<Document>()->waitingPageBreaks.waiting;
}

bool FinishWaitingPageBreaks(MemoryRef document) {
    if (!document) return false;
    MemoryLock lock(document);
    return detail::FinishWaitingPageBreaks(lock.As<Document>());
}

}  // namespace TextEngine
