#include "app/platform/SplitView/KMRTView.h"

#include "Common/Core/KVClock.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRulerView.h"
#include "script/Document/KVSplitViewState.h"

KMRTView::KMRTView(KMFolioTextViewController* controller) : KMTextView(controller, nullptr) {
    KVTimeHandler::Schedule(this, KVClock::Now(), kRulerPeriod, 0);
}

KMRTView::~KMRTView() {
    KVTimeHandler::Unschedule(this);
}

int KMRTView::GetType() const {
    return KVSplitViewState::kScriptPanel;
}

std::int32_t KMRTView::GetDisplayMode() const {
    return KVSplitViewState::kPageViewMode;
}

// The ruler strip draws from the pane's paragraph at the selection whenever it paints.
void KMRTView::UpdateRuler() {
    GetController().GetRulerView().update();
}
