#include "app/platform/SplitView/KMSceneView.h"

#include "app/platform/Panes/KMScenePanes.h"
#include "script/Document/KVSplitViewState.h"

KMSceneView::MadePane KMSceneView::MakePane(int kind, KVScript* script) {
    if (kind == KVSplitViewState::kIndexCardPanel) {
        auto pane = std::make_unique<KMIndexCardPane>(script);
        QWidget* widget = pane->GetWidget();
        return {std::move(pane), widget};
    }
    auto pane = std::make_unique<KMOutlinePane>(script, true, true, true);
    QWidget* widget = pane->GetWidget();
    return {std::move(pane), widget};
}

KMSceneView::KMSceneView(int kind, KVScript* script) : KMSceneView(kind, MakePane(kind, script)) {}

KMSceneView::KMSceneView(int kind, MadePane made)
    : KMView(made.widget),
      mKind(kind == KVSplitViewState::kIndexCardPanel ? kind : KVSplitViewState::kOutlinePanel),
      mMode(kind == KVSplitViewState::kIndexCardPanel ? KVSplitViewState::kSummaryCardsMode
                                                      : KVSplitViewState::kOutlineMode),
      mPane(std::move(made.pane)) {}

KMSceneView::~KMSceneView() {
    delete GetWidget();
}

KVDisplayPane* KMSceneView::GetDisplayPane() const {
    return mPane.get();
}

KMScenePaneWidget* KMSceneView::GetPaneWidget() const {
    return static_cast<KMScenePaneWidget*>(GetWidget());
}

void KMSceneView::Redraw() {
    if (KMScenePaneWidget* widget = GetPaneWidget()) widget->Relayout();
}
