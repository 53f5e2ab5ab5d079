/*
 * Streams a run as position, then revision id, reading both into locals first so a throwing read
 * leaves it unchanged.
 */
#include "script/Revisions/KVDeletionRun.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVDeletionRun::Read(KVIStream& stream) {
    std::int32_t position = 0;
    std::int32_t revisionID = kNoRevision;
    stream >> position >> revisionID;
    mPosition = position;
    mRevisionID = revisionID;
}

void KVDeletionRun::Write(KVOStream& stream) {
    stream << mPosition << mRevisionID;
}
