#include "Common/Core/KVNameObject.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"

void KVNameObject::Read(KVIStream& stream) {
    stream >> mName;
}

void KVNameObject::Write(KVOStream& stream) {
    stream << mName;
}

bool KVNameObject::operator<(const KVNameObject& other) const {
    return KVString(mName).CompareNoCase(other.mName) < 0;
}

bool KVNameObject::operator==(const KVNameObject& other) const {
    return KVString(mName).EqualsNoCase(KVString(other.mName));
}
