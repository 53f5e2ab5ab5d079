/*
 * Adapts the current split view to the panel interface used for saving and restoring. The split
 * view is asked from mSource afresh on each call and isn't stored; without one, GetPanel answers
 * null, GetOrientation 0, and the setters do nothing.
 */
#include "app/SplitView/KVSplitViewPanels.h"

#include <utility>

#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"

KVSplitViewPanels::KVSplitViewPanels(SplitViewSource source) : mSource(std::move(source)) {}

KVSplitPanel* KVSplitViewPanels::GetPanel(int panel) const {
    KVSplitView* split = mSource ? mSource() : nullptr;
    if (!split) return nullptr;
    KVView* view = panel == 2 ? split->GetSecondView() : split->GetFirstView();
    if (!view) return nullptr;
    // Each of the two panels has its own slot, reused by later calls, so the caller doesn't own
    // the answer and its view is set again next time.
    Panel& answer = mPanels[panel == 2 ? 1 : 0];
    answer.view = view;
    return &answer;
}

std::int16_t KVSplitViewPanels::GetOrientation() const {
    KVSplitView* split = mSource ? mSource() : nullptr;
    return split ? static_cast<std::int16_t>(split->GetOrientation()) : std::int16_t{0};
}

void KVSplitViewPanels::SetPanel(int panel, std::int16_t kind, std::int32_t mode) {
    if (KVSplitView* split = mSource ? mSource() : nullptr)
        split->SetPanelType(panel == 2 ? 2 : 1, kind, mode);
}

void KVSplitViewPanels::SetActivePanel(int panel) {
    KVSplitView* split = mSource ? mSource() : nullptr;
    if (!split) return;
    KVView* second = split->GetSecondView();
    // Asking for panel 2 falls back to the first view when there is no second.
    split->ActivateView(panel == 2 && second ? second : split->GetFirstView());
}

std::int16_t KVSplitViewPanels::Panel::GetKind() const {
    // GetPanel sets view to a non-null pointer before handing out a Panel, so the methods here use
    // it directly.
    return static_cast<std::int16_t>(view->GetType());
}

KVDisplayPane* KVSplitViewPanels::Panel::GetDisplayPane() const {
    return view->GetDisplayPane();
}

std::int32_t KVSplitViewPanels::Panel::GetDisplayMode() const {
    return view->GetDisplayMode();
}

KVGenericPoint<int> KVSplitViewPanels::Panel::GetScrollOrigin() const {
    return view->GetScrollOrigin();
}

void KVSplitViewPanels::Panel::SetScrollOrigin(const KVGenericPoint<int>& origin) {
    view->SetScrollOrigin(origin);
}
