#include "app/platform/Windows/KMRTWindow.h"

#include "FolioText/Rich/KVRTText.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindowController.h"
#include "script/Document/KVRTDocument.h"

KMRTWindow::KMRTWindow(KMRTWindowController& controller, KMRTDocument& document)
    : KMSinglePanelWindow(controller, document) {
    KVRTDocument* core = GetRTDocument();
    auto text = core ? std::dynamic_pointer_cast<KVFolioText>(core->GetSharedText()) : nullptr;
    auto* panel = new KMFolioTextView();
    panel->resize(controller.GetWindow()->size());
    SetPanel(panel, text);
    SyncSelection();
}

KMRTWindow::~KMRTWindow() = default;

KVRTDocument* KMRTWindow::GetRTDocument() const {
    return dynamic_cast<KVRTDocument*>(GetFolioDocument());
}

KVFolioText* KMRTWindow::GetText() const {
    KVRTDocument* core = GetRTDocument();
    return core ? core->GetText() : nullptr;
}
