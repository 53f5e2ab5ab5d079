#include "app/platform/SplitView/KMViewFactory.h"

#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/SplitView/KMPlaceholderView.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Text/KVSPText.h"

namespace {

// The mode a new panel of a placeholder kind starts in.
std::int32_t FirstModeOf(int kind) {
    switch (kind) {
        case KVSplitViewState::kIndexCardPanel:
            return KVSplitViewState::kSummaryCardsMode;
        case KVSplitViewState::kOutlinePanel:
            return KVSplitViewState::kOutlineMode;
        default:
            return KVSplitViewState::kBeatBoardMode;
    }
}

}  // namespace

std::unique_ptr<KVView> KMViewFactory::CreateView(int kind, KVSplitView& splitView) {
    const KVSPWindow* window = splitView.GetOwner();
    const KVSPDocument* document = window ? window->GetSPDocument() : nullptr;
    if (!document) return nullptr;
    switch (kind) {
        case KVSplitViewState::kScriptPanel:
            return std::make_unique<KMScriptView>(document->GetSharedText());
        case KVSplitViewState::kIndexCardPanel:
        case KVSplitViewState::kOutlinePanel:
        case KVSplitViewState::kBeatBoardPanel:
            return std::make_unique<KMPlaceholderView>(kind, FirstModeOf(kind));
        default:
            return nullptr;
    }
}
