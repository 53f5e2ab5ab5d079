#include "app/platform/SplitView/KMBeatBoardModel.h"

#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "script/Document/KVSplitViewState.h"

KMBeatBoardModel::KMBeatBoardModel(KVScript* script)
    : KMView(new KMBeatBoardViewController(script)), mMode(KVSplitViewState::kBeatBoardMode) {
    GetWidget()->setAutoFillBackground(true);
    if (KMBeatBoardViewController* controller = GetController()) {
        // Undoing a board change brings this panel forward; the view goes with the panel.
        controller->GetBeatBoardView()->SetPanelActivator([this] { Activate(); });
        GetWidget()->setFocusProxy(controller->GetBeatBoardView());
    }
}

int KMBeatBoardModel::GetType() const {
    return KVSplitViewState::kBeatBoardPanel;
}

KMBeatBoardViewController* KMBeatBoardModel::GetController() const {
    return qobject_cast<KMBeatBoardViewController*>(GetWidget());
}

KVGenericPoint<int> KMBeatBoardModel::GetScrollOrigin() const {
    const KMBeatBoardViewController* controller = GetController();
    return controller ? controller->GetBeatBoardView()->ScrollOrigin() : KVGenericPoint<int>();
}

void KMBeatBoardModel::SetScrollOrigin(const KVGenericPoint<int>& origin) {
    if (KMBeatBoardViewController* controller = GetController()) {
        controller->GetBeatBoardView()->SetScrollOrigin(origin);
        controller->GetBeatBoardView()->ScrollPoint(origin);
    }
}
