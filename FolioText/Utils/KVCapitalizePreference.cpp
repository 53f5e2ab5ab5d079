#include "FolioText/Utils/KVCapitalizePreference.h"

#include <cstdint>

#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVStreamObject.h"

namespace {

enum class Field { kInt32, kBool, kRecord };

// The record's fields before the switch, in stored order.
constexpr Field kFieldsBeforeSwitch[] = {
    Field::kInt32, Field::kBool,   Field::kBool,  Field::kInt32, Field::kBool,
    Field::kBool,  Field::kInt32,  Field::kBool,  Field::kBool,  Field::kBool,
    Field::kBool,  Field::kRecord, Field::kInt32, Field::kBool,  Field::kBool,
};

// A nested record read only to be stepped over.
class SkippedRecord : public KVStreamObject {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
};

void SkipField(KVIStream& stream, Field field) {
    std::int32_t number = 0;
    bool flag = false;
    SkippedRecord record;
    switch (field) {
        case Field::kInt32:
            stream >> number;
            break;
        case Field::kBool:
            stream >> flag;
            break;
        case Field::kRecord:
            stream.ReadObject(record);
            break;
    }
}

// Reads the fields up to the switch; a field past the record's end leaves the switch as it is.
class SwitchReader : public KVStreamObject {
public:
    void Read(KVIStream& stream) override {
        for (const Field field : kFieldsBeforeSwitch) SkipField(stream, field);
        stream >> capitalize;
    }
    void Write(KVOStream&) override {}

    bool capitalize = true;
};

}  // namespace

bool KVCapitalizePreference::IsOn() {
    SwitchReader reader;
    // A damaged record: typing goes on with the default.
    if (KVPrefsDataStore::LoadInstalled(reader, kRecordKey) == KVPrefsDataStore::Loaded::kDamaged)
        return true;
    return reader.capitalize;
}
