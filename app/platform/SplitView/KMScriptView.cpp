#include "app/platform/SplitView/KMScriptView.h"

#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"

namespace {

KMFolioTextView* MakeTextView(const std::shared_ptr<KVSPText>& text) {
    auto* view = new KMFolioTextView;
    view->SetTheFolioText(text);
    view->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
        std::make_unique<KMNavigationKeyHandlerFactory>(), text.get()));
    return view;
}

}  // namespace

KMScriptView::KMScriptView(const std::shared_ptr<KVSPText>& text) : KMScriptView(MakeTextView(text)) {}

KMScriptView::KMScriptView(KMFolioTextView* view)
    : KMView(new KMFolioScrollFrame(view), view), mTextView(view) {}

int KMScriptView::GetType() const {
    return KVSplitViewState::kScriptPanel;
}

KVDisplayPane* KMScriptView::GetDisplayPane() const {
    return mTextView->GetDisplayPane();
}

KVSPText* KMScriptView::GetText() const {
    return dynamic_cast<KVSPText*>(mTextView->GetFolioText());
}

void KMScriptView::Refresh() {
    if (KMFolioTextPP* pane = mTextView->GetDisplayPane()) pane->Refresh();
}

std::int32_t KMScriptView::GetDisplayMode() const {
    const KVSPText* text = GetText();
    if (!text || text->IsPageView()) return KVSplitViewState::kPageViewMode;
    return text->IsSpeedView() ? KVSplitViewState::kSpeedViewMode : KVSplitViewState::kNormalViewMode;
}

void KMScriptView::SetDisplayMode(std::int32_t mode) {
    KVSPText* text = GetText();
    if (!text || mode == GetDisplayMode()) return;
    if (mode == KVSplitViewState::kSpeedViewMode)
        text->SetSpeedView();
    else if (mode == KVSplitViewState::kNormalViewMode)
        text->SetNormalView();
    else
        text->SetPageView();
}

int KMScriptView::CopyFrom(KVView& other) {
    auto* script = dynamic_cast<KMScriptView*>(&other);
    if (!script) return other.GetType();
    KMFolioTextPP* from = script->mTextView->GetDisplayPane();
    KMFolioTextPP* to = mTextView->GetDisplayPane();
    if (from && to) to->SetScrollPosition(from->GetScrollPosition());
    return other.GetType();
}
