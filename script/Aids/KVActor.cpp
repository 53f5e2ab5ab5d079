#include "script/Aids/KVActor.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

void KVActor::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version");
    KVNameObject::Read(stream);
}

void KVActor::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version");
    KVNameObject::Write(stream);
}

std::vector<KVActor> KVActor::MakeDefaultActors() {
    return {};
}
