#pragma once
// A clipboard in memory for tests of copy and paste: each type's bytes kept by its type string.

#include <map>
#include <memory>
#include <string>

#include "Common/UI/KVClipboardImp.h"

namespace ScriptTesting {

// One board for all: the board argument is not told apart.
class SCTextClipboard : public KVClipboardImp {
public:
    bool HasData(const KVClipboardType& type, int) override;
    void PutData(const KVClipboardType& type, KVMemObject& block, int) override;
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int) override;
    void Clear(int) override { data.clear(); }
    static std::string Key(const KVClipboardType& type);

    std::map<std::string, std::string> data;
};

}  // namespace ScriptTesting
