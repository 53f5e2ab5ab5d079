#pragma once
// A clipboard in memory for tests of copy and paste: each type's bytes kept by its type string.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"

namespace kvtest {

// One board for all: the board argument is not told apart.
class MemoryClipboard : public KVClipboardImp {
public:
    bool HasData(const KVClipboardType& type, int) override { return data.contains(Key(type)); }
    void PutData(const KVClipboardType& type, KVMemObject& block, int) override {
        data[Key(type)] = std::string(reinterpret_cast<const char*>(block.GetData()),
                                      static_cast<std::size_t>(block.GetLength()));
    }
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int) override {
        const auto found = data.find(Key(type));
        if (found == data.end()) return nullptr;
        auto block = std::make_unique<KVMemObject>();
        block->Write(found->second.data(), static_cast<int>(found->second.size()));
        block->SetPosition(0);
        return block;
    }
    void Clear(int) override { data.clear(); }
    static std::string Key(const KVClipboardType& type) { return type.GetString().StdString(); }

    std::map<std::string, std::string> data;
};

}  // namespace kvtest
