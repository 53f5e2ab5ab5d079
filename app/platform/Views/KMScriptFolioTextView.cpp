#include "app/platform/Views/KMScriptFolioTextView.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMScriptDisplay.h"
#include "script/Text/KVSPText.h"

// The base made a plain pane while it was being built; this view's pane replaces it.
KMScriptFolioTextView::KMScriptFolioTextView(QWidget* parent) : KMFolioTextView(parent) {
    CreateDisplayPane();
}

std::unique_ptr<KMFolioTextPP> KMScriptFolioTextView::CreateDisplayPaneImp() {
    return std::make_unique<KMScriptDisplay>(this);
}

KVSPText* KMScriptFolioTextView::GetSPText() const {
    return dynamic_cast<KVSPText*>(GetFolioText());
}

KVElementTypeID KMScriptFolioTextView::GetCurrentElementType() const {
    KVSPText* text = GetSPText();
    return text ? text->GetElementTypeAt(KVSelectionRangeSpec()) : KVElementTypes::kInvalid;
}

KMCommandValidator* KMScriptFolioTextView::ApplicationValidator() const {
    return dynamic_cast<KMCommandValidator*>(QCoreApplication::instance());
}

void KMScriptFolioTextView::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    KVFolioText* text = GetFolioText();
    const bool secured = text && text->IsSecured();
    if (id == kWholeTextCommand) {
        command.SetEnabled(!secured && text && text->GetTextSize() > 0);
    } else if (id == kEditingCommand) {
        command.SetEnabled(!secured);
    } else if (id == kDocumentCommand) {
        // The window's chain reaches the document's command handler.
        KMCommandValidator* document = FrontDocumentValidator();
        if (!document) document = NextCommandValidator();
        if (document) document->UpdateCommand(command);
    } else if (id == kApplicationCommand) {
        if (KMCommandValidator* application = ApplicationValidator()) application->UpdateCommand(command);
    } else if (id == KMFolioTextViewController::kShowHideRulerCommand ||
               id == KMFolioTextViewController::kShowHideAltsCommand) {
        if (KMCommandValidator* controller = NextCommandValidator()) controller->UpdateCommand(command);
    } else if (std::ranges::find(kAlwaysEnabledCommands, id) != std::end(kAlwaysEnabledCommands)) {
        command.SetEnabled(true);
    } else {
        KMFolioTextView::UpdateCommand(command);
    }
}
