/*
 * Connects a window's split view to the notifications and to the saved layout. Registered
 * notifications arrive in Notify, which has the existing panels take a script change or refresh.
 * Layouts go in through RestoreSplitViewState and come out through GetSplitViewState, both of
 * which fall back to a default when the state isn't valid.
 */
#include "app/SplitView/KVSPWindow.h"

#include <string>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"

KVSPWindow::KVSPWindow() = default;

KVSPWindow::~KVSPWindow() {
    // TryGetInstance may give null, in which case there is nothing to unregister from.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
}

void KVSPWindow::SetSplitView(std::unique_ptr<KVSplitView> splitView) {
    mSplitView = std::move(splitView);
    if (mSplitView) mSplitView->SetOwner(this);
}

void KVSPWindow::RegisterNotifications() {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.AddObserver(this, kGotToScene);
    centre.AddObserver(this, kDragAndDropScene);
    if (KVSPDocument* document = GetSPDocument())
        centre.AddObserver(this, KVScript::kScriptChanged, document->GetScript()->GetSubjectSender());
    centre.AddObserver(this, KVSplitView::kSplitViewChanged);
    centre.AddObserver(this, kChangeDisplayMode);
}

void KVSPWindow::Notify(const KVNotification& notification) {
    if (!mSplitView) return;
    const std::string name = notification.GetName();
    // The observer was added without a sender, so another window's split view can post this too;
    // only this window's own refreshes its panels.
    if (name == KVSplitView::kSplitViewChanged && notification.GetSender() != mSplitView->GetSubjectSender())
        return;
    if (name == KVScript::kScriptChanged)
        TellPanelsScriptChanged();
    else if (name == KVSplitView::kSplitViewChanged || name == kChangeDisplayMode)
        RefreshPanels();
}

void KVSPWindow::TellPanelsScriptChanged() const {
    if (KVView* first = mSplitView->GetFirstView()) first->ScriptChanged();
    if (KVView* second = mSplitView->GetSecondView()) second->ScriptChanged();
}

void KVSPWindow::RefreshPanels() const {
    if (KVView* first = mSplitView->GetFirstView()) first->Refresh();
    if (KVView* second = mSplitView->GetSecondView()) second->Refresh();
}

bool KVSPWindow::RestoreSplitViewState(const KVSplitViewState& state) {
    if (!mSplitView) return false;
    const bool result = state.IsValid() ? mSplitView->RestoreState(state) : SetDefaultLayout();
    // RestoreState sets the lock itself, but the default layout doesn't, so it is set here for
    // both.
    mSplitView->SetCommandsLocked(state.IsLocked());
    return result;
}

KVSplitViewState KVSPWindow::GetSplitViewState() const {
    const KVSplitViewState state = mSplitView ? mSplitView->GetState() : KVSplitViewState();
    return state.IsValid() ? state : KVSplitViewState::Default();
}

bool KVSPWindow::SetDefaultLayout() {
    if (!mSplitView) return false;
    KVSPDocument* document = GetSPDocument();
    const KVScript* script = document ? document->GetScript() : nullptr;
    const KVMultiPageText* text = script ? script->GetPagedText() : nullptr;
    // Page view stands when there is no document, script or paged text.
    std::int32_t mode = KVSplitViewState::kPageViewMode;
    // Pagination is tested first: text that isn't paginated gets speed view even if IsPageView is
    // true.
    if (text && !text->IsPaginated())
        mode = KVSplitViewState::kSpeedViewMode;
    else if (text && !text->IsPageView())
        mode = text->IsSpeedView() ? KVSplitViewState::kSpeedViewMode : KVSplitViewState::kNormalViewMode;
    // False here can also mean that panel 1 already showed the script and only took the mode.
    return mSplitView->SetPanelType(1, KVSplitViewState::kScriptPanel, mode);
}
