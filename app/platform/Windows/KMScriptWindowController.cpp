#include "app/platform/Windows/KMScriptWindowController.h"

#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"

KMScriptWindowController::KMScriptWindowController(KMSPDocument& document)
    : KMDocumentWindowController(&document, std::make_unique<KMScriptWindow>()) {
    auto view = std::make_unique<KMFolioTextView>();
    mView = view.get();
    mFrame = new KMFolioScrollFrame(view.release());
    GetWindow()->setCentralWidget(mFrame);
    GetWindow()->resize(kWindowWidth, kWindowHeight);
    ShowTextOf(document);
}

KMScriptWindowController::~KMScriptWindowController() = default;

KMScriptWindow* KMScriptWindowController::GetScriptWindow() const {
    return static_cast<KMScriptWindow*>(GetWindow());
}

void KMScriptWindowController::ResetMacDocument(KMDocument* macDocument) {
    KMDocumentWindowController::ResetMacDocument(macDocument);
    if (auto* script = dynamic_cast<KMSPDocument*>(macDocument)) ShowTextOf(*script);
}

void KMScriptWindowController::ShowTextOf(KMSPDocument& document) {
    KVSPDocument* core = document.GetSPDocument();
    if (!core) return;
    mView->SetTheFolioText(core->GetSharedText());
    mView->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
        std::make_unique<KMNavigationKeyHandlerFactory>(), core->GetText()));
}
