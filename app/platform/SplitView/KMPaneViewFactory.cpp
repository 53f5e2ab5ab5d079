/*
 * Turns a panel type number into a new view over the document of the split view's window. Window
 * and document are looked up again on each call, and the caller owns the view it gets.
 */
#include "app/platform/SplitView/KMPaneViewFactory.h"

#include "app/SplitView/KVSPWindow.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/SplitView/KMSplitView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"

std::unique_ptr<KMView> KMPaneViewFactory::CreatePaneView(short type, KMSplitView* splitView) const {
    const KVSPWindow* window = splitView ? splitView->GetOwner() : nullptr;
    KVSPDocument* document = window ? window->GetSPDocument() : nullptr;
    if (!document) return nullptr;
    switch (type) {
        case KVSplitViewState::kScriptPanel: {
            auto view = std::make_unique<KMScriptView>(document->GetSharedText());
            // The view's constructor makes the spelling manager that this hands to the document,
            // so attaching has to come second.
            view->AttachSpelling(*document);
            return view;
        }
        case KVSplitViewState::kIndexCardPanel:
        case KVSplitViewState::kOutlinePanel: {
            // The type goes along because the scene view chooses between cards and outline by it.
            return std::make_unique<KMSceneView>(type, document->GetScript());
        }
        case KVSplitViewState::kBeatBoardPanel:
            return std::make_unique<KMBeatBoardModel>(document->GetScript());
        default:
            return nullptr;
    }
}
