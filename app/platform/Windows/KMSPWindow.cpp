/*
 * Ties a screenplay document to its script window: panes are reached through the window
 * controller, and the text through the core document. The accessors look these up on each call
 * instead of caching them, and answer null when a view or document is not there.
 */
#include "app/platform/Windows/KMSPWindow.h"

#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/SplitView/KMSplitView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

// Spelling comes first, so the document already has its manager when the default layout makes a
// script panel. The split view has to be set before the layout that uses it.
KMSPWindow::KMSPWindow(KMScriptWindowController& controller, KMSPDocument& document)
    : KMDocumentWindow(controller.GetWindow(), &document), mController(controller) {
    InitializeSpelling();
    SetSplitView(std::make_unique<KMSplitView>(controller.GetSplitter()));
    SetDefaultLayout();
}

KMSPWindow::~KMSPWindow() = default;

void KMSPWindow::InitializeSpelling() {
    KVSPDocument* document = GetSPDocument();
    const std::shared_ptr<KVFolioText> text = GetSharedText();
    if (!document || !text) return;
    // The policy is given a null KVSPText when the text is of another kind, as the cast is not
    // checked here.
    auto manager = std::make_shared<KVFolioTextSpellMgr>(
        text, std::make_unique<KVIgnoreUncapInParentheticals>(dynamic_cast<KVSPText*>(text.get())));
    document->SetSpellMgr(std::move(manager));
}

void KMSPWindow::RegisterNotifications() {
    KVSPWindow::RegisterNotifications();
}

KVSplitViewState KMSPWindow::DefaultSplitViewState() {
    return KVSplitViewState::Default();
}

// Asks for the active view only, whereas GetTextDisplay uses the controller's GetTextView, which
// can answer with a panel that is not active.
KMFolioTextPP* KMSPWindow::GetActiveTextPane() const {
    KMFolioTextView* view = mController.GetActiveTextView();
    return view ? view->GetDisplayPane() : nullptr;
}

KVTextDisplay* KMSPWindow::GetTextDisplay() const {
    KMFolioTextView* view = mController.GetTextView();
    return view ? view->GetDisplayPane() : nullptr;
}

std::shared_ptr<KVFolioText> KMSPWindow::GetSharedText() const {
    KVSPDocument* document = GetSPDocument();
    return document ? document->GetSharedText() : nullptr;
}

void KMSPWindow::SetFrame(const KVGenericRect<int>& frame) {
    if (mController.GetScriptWindow()->IsClosing()) return;
    KMDocumentWindow::SetFrame(frame);
}

KVSPDocument* KMSPWindow::GetSPDocument() const {
    return dynamic_cast<KVSPDocument*>(GetFolioDocument());
}

// Static, so it serves a window of another kind too: the cast then gives null unless its text is a
// screenplay text.
KVSPText* KMSPWindow::GetSPText(const KMDocumentWindow* window) {
    return window ? dynamic_cast<KVSPText*>(window->GetText()) : nullptr;
}
