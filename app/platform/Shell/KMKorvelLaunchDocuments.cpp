#include "app/platform/Shell/KMKorvelLaunchDocuments.h"

#include <QString>

#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMTestStateWriter.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"

namespace {

// The writer lives as long as the window it reads (a child of it).
void WatchForTests(KMScriptWindowController& window, KMKorvelDocument& document) {
    const QString folder = qEnvironmentVariable(KMTestStateWriter::kFolderVariable);
    if (folder.isEmpty()) return;
    KMScriptWindowController* controller = &window;
    auto* mac = dynamic_cast<KMSPDocument*>(document.GetMacDocument());
    KVSPDocument* script = mac ? mac->GetSPDocument() : nullptr;
    KMFolioTextView* view = controller->GetTextView();
    if (!script || !script->GetScript() || !view) return;
    auto* writer = new KMTestStateWriter(folder, *view, *script->GetScript());
    writer->setParent(controller->GetWindow());
}

}  // namespace

bool KMKorvelLaunchDocuments::HasOpenDocuments() const {
    return !KMDocumentController::GetShared().GetDocuments().empty();
}

bool KMKorvelLaunchDocuments::NewDocument() {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    if (!document) return false;
    if (auto* controller = dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController())) {
        // The writer types into the new screenplay at once.
        if (KMFolioTextView* view = controller->GetTextView()) view->setFocus(Qt::ActiveWindowFocusReason);
        WatchForTests(*controller, *document);
    }
    return true;
}

void KMKorvelLaunchDocuments::CloseAll() {
    KMDocumentController::GetShared().CloseAllDocuments();
}
