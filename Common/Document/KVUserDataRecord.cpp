#include "Common/Document/KVUserDataRecord.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

// An entry holds at least its two string lengths.
constexpr int kMinimumEntrySize = 2 * 4;

}  // namespace

void KVUserDataRecord::Read(KVIStream& stream) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) throw KVException("Corrupted file", 0);
    stream.CheckCount(count, kMinimumEntrySize);
    mCollection.Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        std::string value;
        stream >> name >> value;
        mCollection.SetValue(name, value);
    }
}

void KVUserDataRecord::Write(KVOStream& stream) {
    const std::vector<std::string> names = mCollection.GetNames();
    stream << static_cast<std::int32_t>(names.size());
    for (const std::string& name : names) stream << name << mCollection.GetValue(name);
}
