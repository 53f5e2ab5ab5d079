/*
 * Puts one text panel into the controller's window and answers questions about the pane, ruler and
 * text through it. A subclass hands the panel over with SetPanel; until then the getters return
 * null and ShowRuler does nothing. The text is held weakly, so this object does not keep it alive.
 */
#include "app/platform/Windows/KMSinglePanelWindow.h"

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/SplitView/KMTextView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMRulerView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"

KMSinglePanelWindow::KMSinglePanelWindow(KMDocumentWindowController& controller, KMDocument& document)
    : KMDocumentWindow(controller.GetWindow(), &document), mController(controller) {}

KMSinglePanelWindow::~KMSinglePanelWindow() = default;

void KMSinglePanelWindow::SetPanel(std::unique_ptr<KMTextView> panel, std::weak_ptr<KVFolioText> text) {
    mPanel = std::move(panel);
    mText = std::move(text);
    if (mPanel) mController.GetWindow()->setCentralWidget(mPanel->GetWidget());
}

KMFolioTextView* KMSinglePanelWindow::GetPanel() const {
    return mPanel ? &mPanel->GetTextView() : nullptr;
}

KVRuler* KMSinglePanelWindow::GetRuler() const {
    return mPanel ? mPanel->GetController().GetRulerView().GetRuler() : nullptr;
}

void KMSinglePanelWindow::ShowRuler(bool show) {
    if (mPanel) mPanel->ShowRuler(show);
}

KMFolioTextPP* KMSinglePanelWindow::GetActiveTextPane() const {
    return mPanel ? mPanel->GetTextPane() : nullptr;
}

KVTextDisplay* KMSinglePanelWindow::GetTextDisplay() const {
    return GetActiveTextPane();
}

std::shared_ptr<KVFolioText> KMSinglePanelWindow::GetSharedText() const {
    // The lock gives null once the last owner has let the text go, so callers must test the result
    // even when a panel exists.
    return mPanel ? mText.lock() : nullptr;
}

void KMSinglePanelWindow::SyncSelection() {
    KVFolioText* text = GetText();
    KMFolioTextPP* pane = GetActiveTextPane();
    if (text && pane) {
        const KVGenericRange<int> selection = text->GetRange(KVSelectionRangeSpec());
        pane->SetSelection(KVRangeSpec(selection), false);
    }
    // Activation does not depend on the text: with a panel but no text, the selection step is
    // skipped and the panel is still activated.
    if (mPanel) mPanel->Activate();
}
