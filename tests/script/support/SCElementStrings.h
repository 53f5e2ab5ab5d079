#pragma once
// Test helpers of the screenplay model: localized element texts that differ from the standard
// names, and element records to and from bytes.

#include <memory>
#include <utility>
#include <vector>

#include "Common/Strings/KVStringResourceMgr.h"
#include "tests/support/KVTestSupport.h"

class KVStreamObject;
class KVStringID;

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

// Installs a string manager whose "Korvel" list holds the given texts and a placeholder for every
// other entry, for as long as the scope lives.
class LocalizedTexts {
public:
    explicit LocalizedTexts(const std::vector<std::pair<const KVStringID*, const char*>>& texts);
    ~LocalizedTexts();
    LocalizedTexts(const LocalizedTexts&) = delete;
    LocalizedTexts& operator=(const LocalizedTexts&) = delete;

private:
    KVStringResourceMgr mManager{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPrevious;
};

// The object's record as a binary stream writes it (an int32 length, then the body).
kvtest::Bytes RecordOf(KVStreamObject& object);
// Reads one record into the object.
void ReadRecord(const kvtest::Bytes& bytes, KVStreamObject& object);

}  // namespace sctest
