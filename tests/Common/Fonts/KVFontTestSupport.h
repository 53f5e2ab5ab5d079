#pragma once
// Helpers of the character-format tests: an application object that names the default font, an
// in-memory preferences store, and readable printing of formats.

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMapObject.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVStubApp.h"
#include "tests/support/KVTestSupport.h"

namespace kvfonttest {

// The application object while it exists: its default font is "Courier Korvel".
class ScopedApp : public kvtest::StubApp {
public:
    ScopedApp() { KVApp::SetApp(this); }
    ~ScopedApp() override { KVApp::SetApp(nullptr); }
};

// Keeps the preference records in memory.
class MemoryPrefsDataStore : public KVPrefsDataStore {
public:
    bool GetData(const std::string& key, Bytes& out) const override {
        auto it = records.find(key);
        if (it == records.end()) return false;
        out = it->second;
        return true;
    }
    void SetData(const std::string& key, const Bytes& data) override { records[key] = data; }
    void RemoveData(const std::string& key) override { records.erase(key); }

    std::map<std::string, Bytes> records;
};

// The bytes an object writes as a plain stream (no record frame).
inline kvtest::Bytes WriteBytes(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream stream(block);
        object.Write(stream);
    }
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

// Reads an object from plain bytes.
inline void ReadBytes(KVStreamObject& object, const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    KVIStream stream(block);
    object.Read(stream);
}

}  // namespace kvfonttest

inline void PrintTo(const KVFontSpec& spec, std::ostream* os) {
    *os << "{\"" << spec.GetName() << "\", " << spec.GetSize() << ", style 0x" << std::hex << spec.GetStyle()
        << std::dec << ", " << spec.GetTextColor().ToHexString() << " on "
        << spec.GetBackgroundColor().ToHexString() << ", " << spec.GetCustomStyle() << ", "
        << spec.GetAdornmentStyle() << ", tag " << spec.GetTagNumber() << "}";
}

inline void PrintTo(const KVFontDesc& desc, std::ostream* os) {
    PrintTo(static_cast<const KVFontSpec&>(desc), os);
    *os << " valid{font " << desc.IsFontValid() << ", size " << desc.IsSizeValid() << ", styles 0x"
        << std::hex << desc.GetValidStyles() << std::dec << ", text " << desc.IsTextColorValid()
        << ", background " << desc.IsBackgroundColorValid() << ", custom " << desc.IsCustomStyleValid()
        << ", adornment " << desc.IsAdornmentStyleValid() << ", tag " << desc.IsTagNumberValid() << "}";
}

inline void PrintTo(const KVFontMapObject& mapping, std::ostream* os) {
    *os << "{\"" << mapping.GetFontName() << "\" -> \"" << mapping.GetSubstituteName() << "\"}";
}
