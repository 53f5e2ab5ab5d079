/*
 * Turns a panel kind into its view, filled from the document of the split view's window. Without a
 * window or document the result is null, as it is for an unknown kind, so callers must check it.
 */
#include "app/platform/SplitView/KMViewFactory.h"

#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/SplitView/KMPlaceholderView.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Text/KVSPText.h"

std::unique_ptr<KVView> KMViewFactory::CreateView(int kind, KVSplitView& splitView) {
    const KVSPWindow* window = splitView.GetOwner();
    KVSPDocument* document = window ? window->GetSPDocument() : nullptr;
    if (!document) return nullptr;
    switch (kind) {
        case KVSplitViewState::kScriptPanel: {
            auto view = std::make_unique<KMScriptView>(document->GetSharedText());
            // The constructor gets only the text, so spelling is attached from the document before
            // the view is handed out.
            view->AttachSpelling(*document);
            return view;
        }
        // Both kinds share one class, which is told the kind.
        case KVSplitViewState::kIndexCardPanel:
        case KVSplitViewState::kOutlinePanel: {
            return std::make_unique<KMSceneView>(kind, document->GetScript());
        }
        case KVSplitViewState::kBeatBoardPanel:
            return std::make_unique<KMPlaceholderView>(kind, KVSplitViewState::kBeatBoardMode);
        default:
            return nullptr;
    }
}
