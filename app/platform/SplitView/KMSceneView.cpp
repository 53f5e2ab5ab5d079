#include "app/platform/SplitView/KMSceneView.h"

#include "script/Document/KVSplitViewState.h"

KMSceneView::KMSceneView()
    : KMPlaceholderView(KVSplitViewState::kOutlinePanel, KVSplitViewState::kOutlineMode) {}

void KMSceneView::CreatePane(int kind) {
    if (kind == KVSplitViewState::kIndexCardPanel)
        SetPanel(KVSplitViewState::kIndexCardPanel, KVSplitViewState::kSummaryCardsMode);
    else
        SetPanel(KVSplitViewState::kOutlinePanel, KVSplitViewState::kOutlineMode);
}
