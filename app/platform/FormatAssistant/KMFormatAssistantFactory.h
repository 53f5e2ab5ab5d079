#pragma once
// KMFormatAssistantFactory: the Qt forms of the format assistant's window and dialogs.

#include <QPointer>

#include "script/FormatAssistant/KVFormatAssistantFactory.h"

class KMFormatAsstController;

// Makes KMFormatAssistantOptionsDialog and KMPreScanDialog, and keeps the one floating format
// assistant window, made on first use.
class KMFormatAssistantFactory : public KVFormatAssistantFactory {
public:
    ~KMFormatAssistantFactory() override;

    // Installs the factory as the process-wide one, made on first use.
    static void Install();
    // The installed factory's window; null before it was first shown.
    static KMFormatAsstController* GetWindow();

    void ShowFormatAssistant() override;
    std::unique_ptr<KVFormatAssistantOptionsDialogImp> CreateOptionsDialog() override;
    std::unique_ptr<KVPreScanDialogImp> CreatePreScanDialog() override;

private:
    QPointer<KMFormatAsstController> mWindow;
};
