#include "app/platform/Documents/KMSPDocument.h"

#include <QTimer>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTitlePageDlg.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"

namespace {

KVSplitView* SplitViewOf(const KMSPDocument& document) {
    KMSPWindow* window = document.GetSPWindow();
    return window ? window->GetSplitView() : nullptr;
}

}  // namespace

KMSPDocument::KMSPDocument(KMNSDocument& owner)
    : KMFolioDocument(&owner), mPanels([this] { return SplitViewOf(*this); }) {
    SetCoreDocument(std::make_shared<KVSPDocument>(this));
    {
        // The new script's defaults are made before its window asks for them, and nobody is told
        // of them: a file read into the document replaces them inside its opening notices, and a
        // new script is announced below, once its window is there.
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        static_cast<void>(GetSPDocument()->GetFolioText());
    }
    MakeWindow();
    // The new script's scene list and everyone who follows it.
    GetSPDocument()->GetScript()->ScriptChanged();
}

KMSPDocument::KMSPDocument() : KMFolioDocument(nullptr), mPanels([this] { return SplitViewOf(*this); }) {
    SetCoreDocument(std::make_shared<KVSPDocument>(this));
}

KMSPDocument::~KMSPDocument() {
    // The title page window goes before the document's text does.
    mTitlePage.reset();
}

void KMSPDocument::OpenTitlePage() {
    if (mTitlePage) {
        mTitlePage->Show();
        return;
    }
    if (!GetSPDocument()) return;
    mTitlePage = std::make_shared<KMTitlePageDlg>(*this);
}

void KMSPDocument::ReleaseTitlePage() {
    mTitlePage.reset();
}

void KMSPDocument::ReleaseTitlePageLater() {
    // A weak handle on the window: a document that went meanwhile has released it already.
    std::weak_ptr<KMTitlePageDlg> dialog = mTitlePage;
    QTimer::singleShot(0, [this, dialog] {
        if (dialog.expired() || dialog.lock() != mTitlePage) return;
        ReleaseTitlePage();
    });
}

void KMSPDocument::MakeWindow() {
    KMDocumentWindowController* existing = FindExistingController();
    KMScriptWindowController* controller = dynamic_cast<KMScriptWindowController*>(existing);
    if (controller) {
        controller->ResetMacDocument(this);
    } else {
        controller = static_cast<KMScriptWindowController*>(
            &AdoptWindowController(std::make_unique<KMScriptWindowController>(*this)));
    }
    MakeWindowIn(*controller);
}

void KMSPDocument::MakeWindowIn(KMScriptWindowController& controller) {
    SetDocumentWindow(std::make_unique<KMSPWindow>(controller, *this));
    GetDocumentWindow()->RegisterNotifications();
    mWindowScript = GetSPDocument()->GetScript();
}

void KMSPDocument::RemakeWindow() {
    if (dynamic_cast<KMScriptWindowController*>(FindExistingController())) MakeWindow();
}

KVFolioDocument* KMSPDocument::GetFolioDocument() const {
    return GetSPDocument();
}

KVSPDocument* KMSPDocument::GetSPDocument() const {
    return dynamic_cast<KVSPDocument*>(GetCoreDocument());
}

KMSPWindow* KMSPDocument::GetSPWindow() const {
    return dynamic_cast<KMSPWindow*>(GetDocumentWindow());
}

int KMSPDocument::GetSaveFileKind() {
    KVSPDocument* document = GetSPDocument();
    return document && document->IsSecured() ? kSecuredFileKind : kNativeFileKind;
}

bool KMSPDocument::SaveCopy(const KVFileSpec& spec) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification(kBeingSavedNotification);
    center.PostNotification(kWillSaveNotification);
    return KMFolioDocument::SaveCopy(spec);
}

void KMSPDocument::RefreshActivePane() {
    KMSPWindow* window = GetSPWindow();
    if (KMFolioTextPP* pane = window ? window->GetActiveTextPane() : nullptr) pane->Refresh();
}

KVSplitViewState KMSPDocument::GetSplitViewState() {
    KMSPWindow* window = GetSPWindow();
    return window ? window->GetSplitViewState() : KMSPWindow::DefaultSplitViewState();
}

void KMSPDocument::ApplySplitViewState(const KVSplitViewState& state) {
    KMSPWindow* window = GetSPWindow();
    if (!window) return;
    // The window was made before the read, over the script the read has replaced: its panels
    // showed a text that is gone and it followed that script's notices.
    if (GetSPDocument()->GetScript() != mWindowScript) {
        window->GetScriptWindowController().ScriptReplaced();
        MakeWindowIn(window->GetScriptWindowController());
        window = GetSPWindow();
    }
    window->RestoreSplitViewState(state);
}

KVSplitPanels* KMSPDocument::GetSplitPanels() {
    return SplitViewOf(*this) ? &mPanels : nullptr;
}

KMSPDocument* KMSPDocument::FindDocumentOfScript(const KVScript& script) {
    for (KMNSDocument* document : KMDocumentController::GetShared().GetOrderedDocuments()) {
        auto* candidate = dynamic_cast<KMSPDocument*>(document->GetMacDocument());
        KVSPDocument* core = candidate ? candidate->GetSPDocument() : nullptr;
        if (core && core->GetScript() == &script) return candidate;
    }
    return nullptr;
}
