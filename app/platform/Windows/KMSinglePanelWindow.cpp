#include "app/platform/Windows/KMSinglePanelWindow.h"

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"

KMSinglePanelWindow::KMSinglePanelWindow(KMDocumentWindowController& controller, KMDocument& document)
    : KMDocumentWindow(controller.GetWindow(), &document), mController(controller) {}

KMSinglePanelWindow::~KMSinglePanelWindow() {
    delete mPanel.data();
}

void KMSinglePanelWindow::SetPanel(KMFolioTextView* panel, std::weak_ptr<KVFolioText> text) {
    delete mPanel.data();
    mPanel = panel;
    mText = text;
    mPanel->SetTheFolioText(std::move(text));
    mController.GetWindow()->setCentralWidget(panel);
}

KMFolioTextPP* KMSinglePanelWindow::GetActiveTextPane() const {
    return mPanel ? mPanel->GetDisplayPane() : nullptr;
}

KVTextDisplay* KMSinglePanelWindow::GetTextDisplay() const {
    return GetActiveTextPane();
}

std::shared_ptr<KVFolioText> KMSinglePanelWindow::GetSharedText() const {
    return mPanel ? mText.lock() : nullptr;
}

void KMSinglePanelWindow::SyncSelection() {
    KVFolioText* text = GetText();
    KMFolioTextPP* pane = GetActiveTextPane();
    if (text && pane) {
        const KVGenericRange<int> selection = text->GetRange(KVSelectionRangeSpec());
        pane->SetSelection(KVRangeSpec(selection), false);
    }
    if (mPanel) mPanel->setFocus(Qt::OtherFocusReason);
}
