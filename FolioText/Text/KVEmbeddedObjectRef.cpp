/*
 * Reads an embedded object's kind once, at construction, under a lock on its engine record, so
 * GetKind needs no lock later.
 */
#include "FolioText/Text/KVEmbeddedObjectRef.h"

#include "engine/embed/TEEmbedObject.h"

namespace {

std::int64_t KindOf(TextEngine::MemoryRef object) {
    if (object == nullptr) return 0;
    const TextEngine::MemoryLock lock(object);
    return lock.As<TextEngine::EmbedObject>()->refCon;
}

}  // namespace

KVEmbeddedObjectRef::KVEmbeddedObjectRef(TextEngine::MemoryRef object, int offset)
    : mObject(object), mOffset(object ? offset : -1), mKind(KindOf(object)) {}
