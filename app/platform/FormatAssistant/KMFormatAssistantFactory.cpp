#include "app/platform/FormatAssistant/KMFormatAssistantFactory.h"

#include "app/platform/FormatAssistant/KMFormatAssistantOptionsDialog.h"
#include "app/platform/FormatAssistant/KMPreScanDialog.h"

void KMFormatAssistantFactory::Install() {
    KVFormatAssistantFactory::SetCreator([] { return std::make_unique<KMFormatAssistantFactory>(); });
}

std::unique_ptr<KVFormatAssistantOptionsDialogImp> KMFormatAssistantFactory::CreateOptionsDialog() {
    return std::make_unique<KMFormatAssistantOptionsDialog>();
}

std::unique_ptr<KVPreScanDialogImp> KMFormatAssistantFactory::CreatePreScanDialog() {
    return std::make_unique<KMPreScanDialog>();
}
