/*
 * Connects the application's find commands with two page objects, which hold the values and do the
 * searching, and with the window that shows them. A command acts on a page object first and then
 * refreshes the window if there is one, so finding works before any window has been made.
 * Notifications about the front document and the active pane come in through Notify and lead to
 * the same refresh.
 */
#include "app/platform/Find/KMFindDialog.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "aids/find/KVFindReplaceDialog.h"
#include "aids/find/KVGotoDialog.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Find/KMFindContext.h"
#include "app/platform/Find/KMFindWindow.h"

namespace {

// The pages Show takes beyond the two tabs, and the go-to kind each stands for.
int GoToKindOfPage(int page) {
    // Pages 0 and 1 give -1, which ShowPage takes as keeping the current kind; page 3, for
    // example, gives kScene.
    switch (page) {
        case 2:
            return KVGotoDialog::kPage;
        case 3:
            return KVGotoDialog::kScene;
        case 4:
            return KVGotoDialog::kParagraph;
        case 5:
            return KVGotoDialog::kBookmark;
        case 6:
            return KVGotoDialog::kScriptNote;
        case 7:
            return KVGotoDialog::kRevision;
        case 8:
            return KVGotoDialog::kHeaderLabel;
        default:
            return -1;
    }
}

}  // namespace

// The pages are built on the context and the window on the pages. The declaration order of the
// members must keep to this, so that each is destroyed before what it refers to.
KMFindDialog::KMFindDialog()
    : mContext(std::make_unique<KMFindContext>()),
      mFindPage(std::make_unique<KVFindReplaceDialog>(*mContext)),
      mGotoPage(std::make_unique<KVGotoDialog>(*mContext)) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, KVDisplayMgr::kActiveDocumentChanged);
    center.AddObserver(this, KVTextDisplay::kPaneActivated);
}

KMFindDialog::~KMFindDialog() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMFindDialog::Notify(const KVNotification& notification) {
    // A change of document restarts the run of finds and drops the old result text; a pane
    // activation skips this and only refreshes.
    if (notification.GetName() == KVDisplayMgr::kActiveDocumentChanged) {
        mFindPage->GetFindReplace().Reset();
        mFindPage->GetValues().result.clear();
    }
    // A hidden window is not refreshed here, since ShowPage does so before showing it.
    if (mWindow && mWindow->isVisible()) mWindow->Refresh();
}

KMFindWindow& KMFindDialog::Window() {
    if (!mWindow) mWindow = std::make_unique<KMFindWindow>(*mFindPage, *mGotoPage);
    return *mWindow;
}

QWidget* KMFindDialog::GetWindow() const {
    return mWindow.get();
}

bool KMFindDialog::IsVisible() const {
    return mWindow && mWindow->isVisible();
}

std::string KMFindDialog::GetSearchText() const {
    return mFindPage->GetValues().findText;
}

void KMFindDialog::SetSearchText(const std::string& text) {
    mFindPage->GetValues().findText = text;
    // Without this the field would keep its old text, and the next press of a find button would
    // read that text back over the new one.
    if (mWindow) mWindow->Refresh();
}

void KMFindDialog::FindNext() {
    mFindPage->Find(KVFindReplace::Direction::kForward);
    if (mWindow) mWindow->Refresh();
}

void KMFindDialog::FindPrevious() {
    mFindPage->Find(KVFindReplace::Direction::kBackward);
    if (mWindow) mWindow->Refresh();
}

void KMFindDialog::FindSelection() {
    mFindPage->FindSelection();
    if (mWindow) mWindow->Refresh();
}

void KMFindDialog::Show(int page) {
    // Any other number shows the window as it stands, with its tab and go-to kind unchanged.
    if (page < 0 || page > 8) {
        Window().show();
        return;
    }
    // Pages 1 to 8 all open the go-to tab: 1 with the kind last used, 5 with kBookmark.
    const int tab = page == 0 ? KMFindWindow::kFindTab : KMFindWindow::kGoToTab;
    Window().ShowPage(tab, GoToKindOfPage(page));
}

void KMFindDialog::Hide() {
    if (mWindow) mWindow->hide();
}
