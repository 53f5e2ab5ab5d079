#include "Common/Core/KVSetMember.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVSetMember::~KVSetMember() = default;

void KVSetMember::Read(KVIStream& stream) {
    stream >> mName;
    stream >> mActive;
}

void KVSetMember::Write(KVOStream& stream) {
    stream << mName;
    stream << mActive;
}
