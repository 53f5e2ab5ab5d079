#pragma once
// An application object for tests: answers every question of KVApp with the application's
// ordinary values, so a test overrides only what it checks.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/App/KVApp.h"

namespace kvtest {

class StubApp : public KVApp {
public:
    std::string GetDefaultFontName() override { return "Courier Korvel"; }
    std::string GetVersion() override { return "11"; }
    bool UsesStaticMenuTitles() override { return false; }
    std::uint32_t GetStreamMagic() override { return 0xA7A7A7A7; }
    std::uint32_t GetLegacyStreamMagic() override { return 0xA7999999; }
    bool IsCommandDisabled(std::int32_t) override { return false; }
    std::shared_ptr<KVDocument> GetActiveDocument() override { return nullptr; }
    KVDocument* GetActiveDocumentPtr() override { return nullptr; }
    bool OpenFileSpec(const KVFileSpec&) override { return true; }
};

}  // namespace kvtest
