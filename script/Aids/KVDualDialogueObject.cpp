/*
 * Reads and writes the offset as the record's single field, with nothing around it.
 */
#include "script/Aids/KVDualDialogueObject.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVDualDialogueObject::Read(KVIStream& stream) {
    stream >> mOffset;
}

void KVDualDialogueObject::Write(KVOStream& stream) {
    stream << mOffset;
}
