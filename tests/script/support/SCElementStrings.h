#pragma once
// Test helpers of the screenplay model: localized element texts that differ from the standard
// names, and element records to and from bytes.

#include <memory>

#include "Common/Strings/KVStringResourceMgr.h"
#include "tests/support/KVTestSupport.h"

class KVStreamObject;

namespace sctest {

// Installs a string manager whose element texts are the standard names with "L-" in front (so
// "L-Action"), for as long as the scope lives.
class LocalizedElementNames {
public:
    LocalizedElementNames();
    ~LocalizedElementNames();
    LocalizedElementNames(const LocalizedElementNames&) = delete;
    LocalizedElementNames& operator=(const LocalizedElementNames&) = delete;

private:
    KVStringResourceMgr mManager{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPrevious;
};

// The object's record as a binary stream writes it (an int32 length, then the body).
kvtest::Bytes RecordOf(KVStreamObject& object);
// Reads one record into the object.
void ReadRecord(const kvtest::Bytes& bytes, KVStreamObject& object);

}  // namespace sctest
