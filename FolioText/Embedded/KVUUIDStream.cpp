#include "FolioText/Embedded/KVUUIDStream.h"

#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVOStream& operator<<(KVOStream& stream, const KVUUID& uuid) {
    return stream << KVUUID::ToString(uuid);
}

KVIStream& operator>>(KVIStream& stream, KVUUID& uuid) {
    // A string that is not there at all leaves the UUID untouched, as every other field.
    if (stream.GetBytesLeft() < static_cast<int>(sizeof(std::int32_t))) return stream;
    std::string text;
    stream >> text;
    boost::uuids::uuid parsed{};
    // A damaged identifier becomes a fresh one so that the reference stays usable.
    static_cast<void>(KVUUID::FromString(text, parsed));
    uuid = parsed;
    return stream;
}
