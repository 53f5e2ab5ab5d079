#pragma once
// KVPrintFactory: the platform's maker of print areas, print settings, sessions and PDF contexts.

#include <memory>
#include <optional>

#include "Common/Core/KVAbstractSingleton.h"

class KVFileSpec;
class KVPrintAreaImp;
class KVPrintContext;
class KVPrintSessionImp;
class KVPrintSpec;

// The process-wide print factory the platform layer installs (KVAbstractSingleton<KVPrintFactory>;
// Linux: KMPrintFactory). It also keeps the process-wide print settings, which the print
// settings scope of the PDF export copies, reloads and puts back. Everything it makes is owned
// by the caller. Main thread only.
class KVPrintFactory : public KVAbstractSingleton<KVPrintFactory> {
public:
    ~KVPrintFactory() override = default;

    // A new platform print area (never null).
    virtual std::unique_ptr<KVPrintAreaImp> CreatePrintArea() = 0;
    // New print settings copied from the process-wide ones.
    virtual KVPrintSpec GetDefaultPrintSpec() = 0;
    // A session for platform settings; null for settings the platform did not make.
    virtual std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec& spec) = 0;
    // A context that writes every job printed through it into one PDF file at `target`, with the
    // paper of `spec`; the file is completed by KVPrintContext::FinishOutput or when the last
    // handle goes. Nothing when no file can be written there (the base: never).
    virtual std::optional<KVPrintContext> CreatePDFContext(const KVPrintSpec& spec, const KVFileSpec& target);

    // A copy of the process-wide print settings (see KVSaveAsPDFDialog). The base answers null
    // settings.
    virtual KVPrintSpec CopyPrintSettings();
    // Replaces the process-wide print settings with the saved ones (from CopyPrintSettings); the
    // base does nothing.
    virtual void RestorePrintSettings(const KVPrintSpec& saved);
    // Reloads the process-wide print settings from the user's saved page setup; the base does
    // nothing.
    virtual void ReloadPrintSettings() {}
};
