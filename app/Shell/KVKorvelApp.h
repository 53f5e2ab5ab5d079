#pragma once
// KVKorvelApp: the application object of Korvel, current for its lifetime.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/App/KVApp.h"

// Answers the application's values (the screenplay face as the default font, the data-file
// signatures) and knows the front document. For now no command is vetoed application-wide: the
// collaboration session whose restrictions the veto applies does not exist yet. Main thread
// only.
class KVKorvelApp : public KVApp {
public:
    // Stores itself as the current application; the base's destructor clears it again.
    KVKorvelApp();
    ~KVKorvelApp() override = default;

    std::string GetDefaultFontName() override;
    std::string GetVersion() override;
    bool UsesStaticMenuTitles() override { return false; }
    std::uint32_t GetStreamMagic() override { return kStreamMagic; }
    std::uint32_t GetLegacyStreamMagic() override { return kLegacyStreamMagic; }
    // The application-wide veto that every validation asks first.
    bool IsCommandDisabled(std::int32_t commandID) override;
    std::shared_ptr<KVDocument> GetActiveDocument() override { return mActiveDocument.lock(); }
    KVDocument* GetActiveDocumentPtr() override { return mActiveDocument.lock().get(); }
    // Opening files arrives with the document controller; until then nothing opens.
    bool OpenFileSpec(const KVFileSpec& spec) override;

    // The front document (observed, not owned); null or expired: none.
    void SetActiveDocument(std::weak_ptr<KVDocument> document) { mActiveDocument = std::move(document); }

    static constexpr std::uint32_t kStreamMagic = 0xA7A7A7A7u;
    static constexpr std::uint32_t kLegacyStreamMagic = 0xA7999999u;
    static constexpr const char* kVersion = "11";

private:
    std::weak_ptr<KVDocument> mActiveDocument;
};
