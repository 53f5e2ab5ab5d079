/*
 * Answers the launch sequence's requests through the shared document controller and the document
 * class, and keeps no state of its own, so whether a document is open is read from the controller
 * afresh at each call.
 */
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"

#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"

bool KMKorvelLaunchDocuments::HasOpenDocuments() const {
    return !KMDocumentController::GetShared().GetDocuments().empty();
}

bool KMKorvelLaunchDocuments::NewDocument() {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    if (!document) return false;
    // Focus is an extra: with no script window controller, or no text view in it, the step is
    // skipped and the new document still counts as made.
    if (auto* controller = dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController())) {
        // The writer types into the new screenplay at once.
        if (KMFolioTextView* view = controller->GetTextView()) view->setFocus(Qt::ActiveWindowFocusReason);
    }
    return true;
}

void KMKorvelLaunchDocuments::CloseAll() {
    KMDocumentController::GetShared().CloseAllDocuments();
}
