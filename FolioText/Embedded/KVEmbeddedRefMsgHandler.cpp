/*
 * Supplies fallback answers for embedded objects; while HandlesRefType answers false,
 * KVEmbeddedRefCallback passes every call to the engine's default procedure, so the other answers
 * matter only to a handler that overrides it.
 */
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"

#include "engine/embed/TEEmbedObject.h"

bool KVEmbeddedRefMsgHandler::HandlesRefType(int) const {
    return false;
}

void KVEmbeddedRefMsgHandler::DrawRef(int, const int&, KVFolioText&, TextEngine::MemoryRef, KVGraphics&,
                                      const KVGenericRect<int>&) const {}

bool KVEmbeddedRefMsgHandler::HandleMouseEvent(int, KVFolioText&, TextEngine::MemoryRef, std::int64_t,
                                               int command) const {
    // True makes the callback return the record's click result; drags (9) and releases (10) get
    // false.
    return command == TextEngine::kEmbedVerbMouseDown || command == TextEngine::kEmbedVerbDoubleClick;
}

KVGenericDimension<int> KVEmbeddedRefMsgHandler::GetRefSize(int, KVFolioText&, TextEngine::MemoryRef) const {
    return {0, 0};
}

int KVEmbeddedRefMsgHandler::GetRefDescent(KVFolioText&, TextEngine::MemoryRef record, int) const {
    // Measure writes this answer back into the same field, so the descent stays unchanged.
    return static_cast<int>(TextEngine::EmbedLock(record)->descent);
}

void KVEmbeddedRefMsgHandler::RetainRef(int, KVFolioText&, TextEngine::MemoryRef) const {}

void KVEmbeddedRefMsgHandler::ReleaseRef(int, KVFolioText&, TextEngine::MemoryRef) const {}

void KVEmbeddedRefMsgHandler::ReleaseAllRefs(KVFolioText&) const {}
