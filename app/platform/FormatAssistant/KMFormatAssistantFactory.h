#pragma once
// KMFormatAssistantFactory: the Qt forms of the format assistant's dialogs.

#include "script/FormatAssistant/KVFormatAssistantFactory.h"

// Makes KMFormatAssistantOptionsDialog and KMPreScanDialog. The floating format assistant window
// comes with the screenplay checks; until then there is no window to show.
class KMFormatAssistantFactory : public KVFormatAssistantFactory {
public:
    // Installs the factory as the process-wide one, made on first use.
    static void Install();

    void ShowFormatAssistant() override {}
    std::unique_ptr<KVFormatAssistantOptionsDialogImp> CreateOptionsDialog() override;
    std::unique_ptr<KVPreScanDialogImp> CreatePreScanDialog() override;
};
