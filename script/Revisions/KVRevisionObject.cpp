#include "script/Revisions/KVRevisionObject.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

KVRevisionObject::KVRevisionObject(std::string name, const KVColor& color, std::int32_t id)
    : KVNameObject(std::move(name)), mColor(color), mID(id) {}

void KVRevisionObject::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version");
    KVNameObject::Read(stream);
    stream >> KVNamedValue(mColor, "Color") >> KVNamedValue(mID, "ID");
}

void KVRevisionObject::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version");
    KVNameObject::Write(stream);
    stream << KVNamedValue(mColor, "Color") << KVNamedValue(mID, "ID");
}
