/*
 * Answers which document window, document, split view and text display are in front, working from
 * one stored pointer, mFrontWindow. Notify moves or clears that pointer as window and document
 * notifications arrive, and posts the change. The getters for active objects read it through
 * GetActiveDocumentWindow, so a closing window already counts as none there. Lookups by path or by
 * core document walk the open documents instead. Notifications are heard after
 * RegisterNotifications, which is why Install makes the manager ahead of the first window.
 */
#include "app/platform/Windows/KMDisplayMgr.h"

#include <QWidget>
#include <cstdio>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMTextDisplayProtocol.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMDocumentWindow.h"

namespace {

KVTextDisplay* ActiveTextDisplayOf(const KMDocumentWindow* window) {
    return window ? window->GetActiveTextPane() : nullptr;
}

// The split view a script window holds once it lays out its panels; null before.
KVSplitView* SplitViewOf(const KMSPWindow& window) {
    return window.GetSplitView();
}

}  // namespace

KMDisplayMgr::KMDisplayMgr() = default;

KMDisplayMgr::~KMDisplayMgr() {
    if (!mCenter) return;
    // The process centre may be destroyed before the singleton storage at exit.
    KVNotificationCenter* center = mCenterIsProcessCentre ? KVNotificationCenter::TryGetInstance() : mCenter;
    if (center) center->RemoveObserver(this);
}

void KMDisplayMgr::Install() {
    // Each display manager the storage makes follows the document windows from its first moment.
    KVAbstractSingleton<KVDisplayMgr>::SetCreator([] {
        auto displays = std::make_unique<KMDisplayMgr>();
        displays->RegisterNotifications(KVNotificationCenter::GetInstance());
        return displays;
    });
    // Made now, so that the first window's activation is heard whether or not anything has asked
    // for the display manager yet; one already there is kept, with its front window.
    KVAbstractSingleton<KVDisplayMgr>::TryGetInstance();
}

KMDisplayMgr* KMDisplayMgr::GetInstance() {
    return dynamic_cast<KMDisplayMgr*>(KVAbstractSingleton<KVDisplayMgr>::TryGetInstance());
}

bool KMDisplayMgr::IsClosing(const KMDocumentWindow& window) {
    QWidget* widget = window.GetWidget();
    if (!widget) return true;
    // A widget of another class has no closing state to ask for and counts as open.
    const auto* documentWindow = qobject_cast<const KMKorvelDocumentWindow*>(widget);
    return documentWindow && documentWindow->IsClosing();
}

KMDocumentWindow* KMDisplayMgr::GetActiveDocumentWindow() const {
    // The pointer stays set while its window closes, so that a later deactivation or document
    // close still matches it in Notify and posts the change.
    if (!mFrontWindow || IsClosing(*mFrontWindow)) return nullptr;
    return mFrontWindow;
}

KMDocument* KMDisplayMgr::GetActiveDocument() const {
    KMDocumentWindow* window = GetActiveDocumentWindow();
    return window ? window->GetDocument() : nullptr;
}

KMDocumentWindow* KMDisplayMgr::GetDocumentWindowForURL(const std::string& path) const {
    // Without this check an empty path would match an open document whose file URL is empty.
    if (path.empty()) return nullptr;
    for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments()) {
        if (document->GetFileURL() != path) continue;
        // The first document at the path settles the answer: without a Mac document it gives null,
        // and the search does not go on.
        KMDocument* mac = document->GetMacDocument();
        return mac ? mac->GetDocumentWindow() : nullptr;
    }
    return nullptr;
}

void KMDisplayMgr::Terminate() {
    std::fputs(kTerminateDiagnostic, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

KVDisplayPane* KMDisplayMgr::GetActiveDisplayPane() const {
    KMDocumentWindow* window = GetActiveDocumentWindow();
    // The cast of a null window gives null, so having no front window falls through both casts to
    // the last return.
    if (const auto* script = dynamic_cast<const KMSPWindow*>(window)) {
        // A window that has not laid out split panels shows its one script panel.
        KVSplitView* splitView = SplitViewOf(*script);
        if (!splitView) return script->GetActiveTextPane();
        // Once there is a split view its active view decides: with none active the answer is null,
        // not the script's text pane.
        KVView* view = splitView->GetActiveView();
        return view ? view->GetDisplayPane() : nullptr;
    }
    if (dynamic_cast<const KMRTWindow*>(window)) return window->GetActiveTextPane();
    return nullptr;
}

KVTextDisplay* KMDisplayMgr::GetActiveTextDisplay() const {
    return ActiveTextDisplayOf(GetActiveDocumentWindow());
}

KVTextDisplay* KMDisplayMgr::GetFocusedTextDisplay() const {
    // A focused widget that does not show text, or has no display at the moment, falls back to the
    // front window's text pane.
    const auto* focused = dynamic_cast<const KMTextDisplayProtocol*>(KMCommandFocus::Widget());
    if (focused) {
        if (KVTextDisplay* display = focused->GetTextDisplay()) return display;
    }
    return GetActiveTextDisplay();
}

KVFolioDocument* KMDisplayMgr::GetCurrentDocument() const {
    KMDocument* document = GetActiveDocument();
    // The cast gives null for a core document of another class, so this can be null while
    // GetCurrentDocumentPtr is not.
    return document ? dynamic_cast<KVFolioDocument*>(document->GetCoreDocument()) : nullptr;
}

std::shared_ptr<KVDocument> KMDisplayMgr::GetCurrentDocumentPtr() const {
    KMDocument* document = GetActiveDocument();
    return document ? document->GetDocument() : nullptr;
}

KVSplitView* KMDisplayMgr::GetActiveSplitView() const {
    const auto* script = dynamic_cast<const KMSPWindow*>(GetActiveDocumentWindow());
    return script ? SplitViewOf(*script) : nullptr;
}

bool KMDisplayMgr::IsScriptWindowActive() const {
    return dynamic_cast<const KMSPWindow*>(GetActiveDocumentWindow()) != nullptr;
}

KVTextDisplay* KMDisplayMgr::GetTextDisplayOfDocument(const KVDocument* document) const {
    if (!document) return nullptr;
    for (KMNSDocument* open : KMDocumentController::GetShared().GetDocuments()) {
        KMDocument* mac = open->GetMacDocument();
        // The argument is used for its address alone. The first match ends the search, even when
        // its window is absent or closing.
        if (!mac || mac->GetCoreDocument() != document) continue;
        KMDocumentWindow* window = mac->GetDocumentWindow();
        return window && !IsClosing(*window) ? ActiveTextDisplayOf(window) : nullptr;
    }
    return nullptr;
}

void KMDisplayMgr::RegisterNotifications(KVNotificationCenter& center) {
    if (mCenter == &center) return;
    if (mCenter) mCenter->RemoveObserver(this);
    mCenter = &center;
    // Noted now because the destructor could not find it out later: if the process centre has
    // gone, mCenter points to nothing and must not be used.
    mCenterIsProcessCentre = &center == KVNotificationCenter::TryGetInstance();
    center.AddObserver(this, KMDocumentWindowController::kActivatedNotification);
    center.AddObserver(this, KMDocumentWindow::kDeactivatedNotification);
    center.AddObserver(this, KVFolioDocument::kDocumentClosed);
}

void KMDisplayMgr::ClearFrontWindow() {
    mFrontWindow = nullptr;
    // The post goes through the process centre even when the manager listens to another one.
    KVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
}

void KMDisplayMgr::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    KMDocumentWindow* window = KMDocumentWindow::FromSender(sender);
    // Activating the window already in front posts nothing. KMDocumentWindowController::ShowWindow
    // announces its window itself and Qt's activation event can announce it again: the first
    // notification sets the pointer and posts, the second finds the same window and does nothing.
    if (name == KMDocumentWindowController::kActivatedNotification) {
        if (!window) {
            // The title-page window and other windows that are no document's window.
            mFrontWindow = nullptr;
        } else if (window != mFrontWindow) {
            mFrontWindow = window;
            KVNotificationCenter::GetInstance().PostNotification(kActiveDocumentChanged);
        }
    }
    // Either order of events ends with the right window. Going from A to B, if B's activation
    // comes first, A is no longer in front and its deactivation is ignored; if A's deactivation
    // comes first, the front is cleared and posted, then B is set and posted as a second change.
    if (name == KMDocumentWindow::kDeactivatedNotification && window && mFrontWindow) {
        // A background window going away leaves the front window as it is.
        if (window != mFrontWindow) return;
        ClearFrontWindow();
    }
    if (mFrontWindow && name == KVFolioDocument::kDocumentClosed) {
        // The sender is an untyped pointer, so the document is matched by address; the close of a
        // background window's document matches nothing and changes nothing.
        const KVFolioDocument* document = mFrontWindow->GetFolioDocument();
        if (document && sender == static_cast<const void*>(document)) ClearFrontWindow();
    }
}
