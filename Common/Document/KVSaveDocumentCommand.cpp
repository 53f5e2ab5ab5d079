/*
 * Passes File > Save on to the document and decides when the menu item is enabled.
 */
#include "Common/Document/KVSaveDocumentCommand.h"

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVCommandUIObject.h"

bool KVSaveDocumentCommand::Execute() {
    KVDocument* document = GetDocument();
    if (!document) return true;
    if (!document->GetPlatformDocument()) return false;
    return document->Save();
}

bool KVSaveDocumentCommand::UpdateUI(KVCommandUIObject& item) {
    KVDocument* document = GetDocument();
    // Tested first, so a secured document stays disabled even when it is modified.
    if (!document || document->IsSecured()) {
        item.SetEnabled(false);
    } else if (document->IsModified()) {
        item.SetEnabled(true);
    } else {
        const KVFileSpec spec = document->GetFileSpec();
        // The empty test comes first, so Exists is asked only of a specification that names a
        // file.
        item.SetEnabled(spec.IsEmpty() || !spec.Exists());
    }
    return true;
}
