/*
 * Keeps a rich-text panel's ruler in step with the selection by a repeating timer that lasts as
 * long as the view.
 */
#include "app/platform/SplitView/KMRTView.h"

#include "Common/Core/KVClock.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMRulerView.h"
#include "script/Document/KVSplitViewState.h"

KMRTView::KMRTView(KMFolioTextViewController* controller) : KMTextView(controller, nullptr) {
    KVTimeHandler::Schedule(this, KVClock::Now(), kRulerPeriod, 0);
}

KMRTView::~KMRTView() {
    // Ends the schedule made in the constructor, so that no timed action reaches a destroyed view.
    KVTimeHandler::Unschedule(this);
}

int KMRTView::GetType() const {
    return KVSplitViewState::kScriptPanel;
}

std::int32_t KMRTView::GetDisplayMode() const {
    return KVSplitViewState::kPageViewMode;
}

// The ruler reads the selection's format and redraws only when that changed.
void KMRTView::UpdateRuler() {
    if (KMRuler* ruler = GetController().GetRulerView().GetRuler()) ruler->UpdateFromSelection();
}
