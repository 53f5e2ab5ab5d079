#pragma once
// A preferences store whose every access fails an assertion, to show that callers which tolerate
// damaged or missing preferences still let a bug through.

#include <string>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPrefsDataStore.h"

namespace kvtest {

class AssertingPrefsDataStore : public KVPrefsDataStore {
public:
    bool GetData(const std::string&, Bytes&) const override { throw KVAssert(__LINE__, __FILE__); }
    void SetData(const std::string&, const Bytes&) override { throw KVAssert(__LINE__, __FILE__); }
    void RemoveData(const std::string&) override { throw KVAssert(__LINE__, __FILE__); }
};

}  // namespace kvtest
