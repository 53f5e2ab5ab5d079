#pragma once
// KVFormatAssistantFactory: the platform's maker of the format assistant's windows and dialogs.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVSeams.h"
#include "script/FormatAssistant/KVFormatAssistantOptionsDialogImp.h"
#include "script/FormatAssistant/KVPreScanDialogImp.h"

// Replaceable singleton (KVFormatAssistantFactory::GetInstance); the application installs its
// Qt form (KMFormatAssistantFactory) at start-up and tests install fakes. Without one the
// format assistant window is not shown and no dialog can be made. Main thread only.
class KVFormatAssistantFactory : public KVAbstractSingleton<KVFormatAssistantFactory> {
public:
    ~KVFormatAssistantFactory() override = default;

    // Brings the format assistant window to the front, made on first use, and moves it to the
    // next problem.
    virtual void ShowFormatAssistant() = 0;
    // A new options dialog, owned by the caller.
    virtual std::unique_ptr<KVFormatAssistantOptionsDialogImp> CreateOptionsDialog() = 0;
    // A new pre-print question, owned by the caller.
    virtual std::unique_ptr<KVPreScanDialogImp> CreatePreScanDialog() = 0;
};

// A seam the program's start-up fills (KVSeams), declared by every file that includes this one.
inline const KVSeamDeclaration kFormatAssistantFactorySeam("script.KVFormatAssistantFactory",
                                                           &KVFormatAssistantFactory::IsFilled);
