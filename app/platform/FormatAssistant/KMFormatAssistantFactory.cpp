/*
 * Supplies the shared format assistant code with its Qt parts through the creator that Install
 * registers. Each dialog is made anew and belongs to the caller, while the floating window is kept
 * and shown again. The window is held by a QPointer, which turns null if the widget is deleted
 * elsewhere, so the next ShowFormatAssistant simply makes another.
 */
#include "app/platform/FormatAssistant/KMFormatAssistantFactory.h"

#include <QCoreApplication>

#include "app/platform/FormatAssistant/KMFormatAssistantOptionsDialog.h"
#include "app/platform/FormatAssistant/KMFormatAsstController.h"
#include "app/platform/FormatAssistant/KMPreScanDialog.h"

KMFormatAssistantFactory::~KMFormatAssistantFactory() {
    // Widgets go only while the Qt application is there; at the process's end they go with it.
    if (QCoreApplication::instance()) delete mWindow.data();
}

void KMFormatAssistantFactory::Install() {
    KVFormatAssistantFactory::SetCreator([] { return std::make_unique<KMFormatAssistantFactory>(); });
}

KMFormatAsstController* KMFormatAssistantFactory::GetWindow() {
    // With no factory made yet, or one of another kind, the cast gives null and so does the call.
    auto* factory = dynamic_cast<KMFormatAssistantFactory*>(KVFormatAssistantFactory::PeekInstance());
    return factory ? factory->mWindow.data() : nullptr;
}

void KMFormatAssistantFactory::ShowFormatAssistant() {
    if (!mWindow) mWindow = new KMFormatAsstController();
    mWindow->ShowAndFindNext();
}

std::unique_ptr<KVFormatAssistantOptionsDialogImp> KMFormatAssistantFactory::CreateOptionsDialog() {
    return std::make_unique<KMFormatAssistantOptionsDialog>();
}

std::unique_ptr<KVPreScanDialogImp> KMFormatAssistantFactory::CreatePreScanDialog() {
    return std::make_unique<KMPreScanDialog>();
}
