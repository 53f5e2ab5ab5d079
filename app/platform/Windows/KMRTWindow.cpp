/*
 * Sets up a rich-text window: the constructor takes the core document's text, puts a view
 * controller for it in a panel and then attaches spelling. One spelling manager serves both the
 * document and the pane's automatic checker. If the core document or its text is of another type,
 * the casts give null and the spelling setup is skipped.
 */
#include "app/platform/Windows/KMRTWindow.h"

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/SplitView/KMRTView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMRTViewController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindowController.h"
#include "script/Document/KVRTDocument.h"

KMRTWindow::KMRTWindow(KMRTWindowController& controller, KMRTDocument& document)
    : KMSinglePanelWindow(controller, document) {
    KVRTDocument* core = GetRTDocument();
    auto text = core ? std::dynamic_pointer_cast<KVFolioText>(core->GetSharedText()) : nullptr;
    auto* viewController = new KMRTViewController(text);
    viewController->resize(controller.GetWindow()->size());
    SetPanel(std::make_unique<KMRTView>(viewController), text);
    // Must follow SetPanel, because it asks for the active text pane.
    InitializeSpelling();
}

KMRTWindow::~KMRTWindow() {
    // The destructor body runs while the base class part is still whole, so the pane can still be
    // reached here.
    if (KMFolioTextPP* pane = GetActiveTextPane()) pane->RemoveAutoSpellChecker();
}

KVRTDocument* KMRTWindow::GetRTDocument() const {
    return dynamic_cast<KVRTDocument*>(GetFolioDocument());
}

KVFolioText* KMRTWindow::GetText() const {
    KVRTDocument* core = GetRTDocument();
    return core ? core->GetText() : nullptr;
}

void KMRTWindow::InitializeSpelling() {
    KVRTDocument* core = GetRTDocument();
    const std::shared_ptr<KVFolioText> text =
        core ? std::dynamic_pointer_cast<KVFolioText>(core->GetSharedText()) : nullptr;
    KMFolioTextPP* pane = GetActiveTextPane();
    if (text && pane) {
        auto manager = std::make_shared<KVFolioTextSpellMgr>(text, std::make_unique<KVIgnoreUncapPolicy>());
        core->SetSpellMgr(manager);
        manager->SetDocumentWords(core->GetIgnoredWords());
        pane->SetAutoSpellChecker(std::make_shared<KVAutoSpellChecker>(*text, manager));
    }
    // Stands outside the condition, so the selection is synced even when there is no text or pane
    // to check.
    SyncSelection();
}
