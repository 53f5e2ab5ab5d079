#pragma once
// KMPrintFactory: the Linux print factory and keeper of the process-wide print settings.

#include <memory>

#include "Common/Print/KVPrintFactory.h"

class KMPrintInfo;

// Makes KMPrintArea, KMPrintSpec, KMPrintSession and PDF contexts. The process-wide print
// settings start from the default printer's paper (Letter when there is none) as the custom
// paper "Korvel Document Paper" with 0.4-inch (29-point) top and bottom margins.
class KMPrintFactory : public KVPrintFactory {
public:
    static constexpr const char* kDocumentPaperId = "com.korvel.documentpaper";
    static constexpr const char* kDocumentPaperName = "Korvel Document Paper";
    static constexpr double kDocumentPaperMargin = 29.0;  // points, top and bottom

    KMPrintFactory();
    ~KMPrintFactory() override;

    std::unique_ptr<KVPrintAreaImp> CreatePrintArea() override;
    KVPrintSpec GetDefaultPrintSpec() override;
    std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec& spec) override;
    std::optional<KVPrintContext> CreatePDFContext(const KVPrintSpec& spec,
                                                   const KVFileSpec& target) override;
    KVPrintSpec CopyPrintSettings() override;
    void RestorePrintSettings(const KVPrintSpec& saved) override;
    void ReloadPrintSettings() override;

    // The process-wide settings (tests set the paper through them).
    KMPrintInfo& GetPrintSettings() { return *mSettings; }
    // The settings new specifications start from: the default paper when none was chosen.
    static std::unique_ptr<KMPrintInfo> MakeDefaultSettings();

private:
    std::unique_ptr<KMPrintInfo> mSettings;
};
