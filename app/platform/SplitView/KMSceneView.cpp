/*
 * Builds a scene pane and presents its widget as a split-view panel. The base class needs the
 * widget before the pane member exists, so MakePane creates both first and the private constructor
 * takes the pair apart. Only index cards have a display mode to switch, which is passed on to the
 * pane as its pane type.
 */
#include "app/platform/SplitView/KMSceneView.h"

#include <algorithm>
#include <iterator>

#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Panes/KMScenePanes.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVScenePane.h"

KMSceneView::MadePane KMSceneView::MakePane(int kind, KVScript* script) {
    if (kind == KVSplitViewState::kIndexCardPanel) {
        auto pane = std::make_unique<KMIndexCardPane>(script);
        // Read before the return, because the braces are evaluated left to right and the pointer
        // would already be empty after the move.
        QWidget* widget = pane->GetWidget();
        return {std::move(pane), widget};
    }
    auto pane = std::make_unique<KMOutlinePane>(script, true, true, true);
    QWidget* widget = pane->GetWidget();
    return {std::move(pane), widget};
}

KMSceneView::KMSceneView(int kind, KVScript* script) : KMSceneView(kind, MakePane(kind, script)) {}

// Stores the kind that MakePane really made: 3 stays 3, and any other value, say 4, becomes 5 to
// match the outline pane.
KMSceneView::KMSceneView(int kind, MadePane made)
    : KMView(made.widget),
      mKind(kind == KVSplitViewState::kIndexCardPanel ? kind : KVSplitViewState::kOutlinePanel),
      mMode(kind == KVSplitViewState::kIndexCardPanel ? KVSplitViewState::kSummaryCardsMode
                                                      : KVSplitViewState::kOutlineMode),
      mPane(std::move(made.pane)) {}

void KMSceneView::SetDisplayMode(std::int32_t mode) {
    if (mKind != KVSplitViewState::kIndexCardPanel) return;
    // A mode other than script cards falls back to summary cards, so mMode holds one of these two
    // for a card panel.
    mMode = mode == KVSplitViewState::kScriptCardsMode ? mode : KVSplitViewState::kSummaryCardsMode;
    const int type = mMode == KVSplitViewState::kScriptCardsMode ? KVScenePane::kScriptTextCards
                                                                 : KVScenePane::kSummaryCards;
    // Setting the type makes the pane draw its cards again, so an unchanged type is left alone.
    if (mPane && mPane->GetPaneType() != type) mPane->SetPaneType(type);
}

KMSceneView::~KMSceneView() {
    // The pane member is destroyed only after this body has run, which gives the widget a living
    // pane until its end.
    delete GetWidget();
}

KVDisplayPane* KMSceneView::GetDisplayPane() const {
    return mPane.get();
}

KMScenePaneWidget* KMSceneView::GetPaneWidget() const {
    // Unchecked: it relies on both kinds of pane from MakePane having a widget of this class.
    return static_cast<KMScenePaneWidget*>(GetWidget());
}

void KMSceneView::Redraw() {
    if (KMScenePaneWidget* widget = GetPaneWidget()) widget->Relayout();
}

bool KMSceneView::DisablesCommand(std::int32_t id) {
    static constexpr std::int32_t kDisabled[] = {
        1005, 1103, 1201, 1203, 1204, 1205, 1206, 1301, 1302, 1304, 1306, 1308, 1313, 1410, 1412, 1414, 1415,
        1421, 1423, 1800, 2200, 2201, 2202, 2203, 2204, 2207, 2208, 2301, 2400, 2402, 2500, 2501, 2502, 2503,
        2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 2700, 2701, 7500, 7501, 7502};
    // The character extensions edit the paragraph at the script text's caret, which a scene panel
    // does not show; the revisions dialog is left to the script text as well.
    static constexpr std::int32_t kScriptTextOnly[] = {
        KVSPCommandIDs::kContdExtension,   KVSPCommandIDs::kOSExtension,
        KVSPCommandIDs::kLowerOSExtension, KVSPCommandIDs::kVOExtension,
        KVSPCommandIDs::kLowerVOExtension, KVDocumentCommandTable::kRevisionsDialog};
    // Membership in either list is enough. For 1005 the first search succeeds and the second is
    // not made.
    return std::find(std::begin(kDisabled), std::end(kDisabled), id) != std::end(kDisabled) ||
           std::find(std::begin(kScriptTextOnly), std::end(kScriptTextOnly), id) != std::end(kScriptTextOnly);
}
