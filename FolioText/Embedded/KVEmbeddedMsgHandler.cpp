/*
 * Gives neutral answers to the embedded-object requests, for handlers that override only what they
 * need. Apart from the descent, which is read from the engine record, no answer depends on the
 * text or the record.
 */
#include "FolioText/Embedded/KVEmbeddedMsgHandler.h"

#include "engine/embed/TEEmbedObject.h"

bool KVEmbeddedMsgHandler::HandlesRefType(int) const {
    return false;
}

void KVEmbeddedMsgHandler::DrawRef(int, const int&, KVFolioText&, TextEngine::MemoryRef, KVGraphics&,
                                   const KVGenericRect<int>&) const {}

bool KVEmbeddedMsgHandler::HandleMouseEvent(int, KVFolioText&, TextEngine::MemoryRef, std::int64_t,
                                            int command) const {
    return command == TextEngine::kEmbedVerbMouseDown || command == TextEngine::kEmbedVerbDoubleClick;
}

KVGenericDimension<int> KVEmbeddedMsgHandler::GetRefSize(int, KVFolioText&, TextEngine::MemoryRef) const {
    return {0, 0};
}

int KVEmbeddedMsgHandler::GetRefDescent(KVFolioText&, TextEngine::MemoryRef record, int) const {
    // The lock is a temporary that lasts until the end of this statement, so the descent is copied
    // out while the record is still locked.
    return static_cast<int>(TextEngine::EmbedLock(record)->descent);
}

void KVEmbeddedMsgHandler::RetainRef(int, KVFolioText&, TextEngine::MemoryRef) const {}

void KVEmbeddedMsgHandler::ReleaseRef(int, KVFolioText&, TextEngine::MemoryRef) const {}

void KVEmbeddedMsgHandler::ReleaseAllRefs(KVFolioText&) const {}
