#include "script/Aids/KVVoicePrefs.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

void KVVoicePrefs::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version");
}

void KVVoicePrefs::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version");
}
