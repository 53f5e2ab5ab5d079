#pragma once
// The benchmarks' application object, until the application's own exists: it answers the
// application's values (the default font name above all), so that the scripts the benchmarks make
// name their fonts as the application's scripts do. Made once by the benchmark program's entry
// point, current for the object's lifetime.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/App/KVApp.h"

namespace KorvelBench {

class BenchApp : public KVApp {
public:
    // Stores itself as the current application.
    BenchApp();
    // The current application is cleared by KVApp's destructor.
    ~BenchApp() override = default;

    // "Courier Korvel", the application's screenplay face.
    std::string GetDefaultFontName() override;
    std::string GetVersion() override;
    bool UsesStaticMenuTitles() override { return false; }
    std::uint32_t GetStreamMagic() override;
    std::uint32_t GetLegacyStreamMagic() override;
    bool IsCommandDisabled(std::int32_t) override { return false; }
    // The benchmarks have no front document and open no files.
    std::shared_ptr<KVDocument> GetActiveDocument() override { return nullptr; }
    KVDocument* GetActiveDocumentPtr() override { return nullptr; }
    bool OpenFileSpec(const KVFileSpec&) override { return false; }
};

}  // namespace KorvelBench
