/*
 * Builds a text document's core object and, when an application document owns it, a controller and
 * window over it. The core is set before the window is made. The accessors cast the base class's
 * pointers and give null for another type.
 */
#include "app/platform/Documents/KMRTDocument.h"

#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMRTWindowController.h"
#include "script/Document/KVRTDocument.h"

KMRTDocument::KMRTDocument(KMNSDocument& owner) : KMFolioDocument(&owner) {
    SetCoreDocument(std::make_shared<KVRTDocument>(this));
    MakeWindow();
}

void KMRTDocument::MakeWindow() {
    auto* controller = dynamic_cast<KMRTWindowController*>(FindExistingController());
    if (controller) {
        // A text controller that is already there is kept and pointed at this document; the window
        // object below is made new either way.
        controller->ResetMacDocument(this);
    } else {
        controller = static_cast<KMRTWindowController*>(
            &AdoptWindowController(std::make_unique<KMRTWindowController>(*this)));
    }
    SetDocumentWindow(std::make_unique<KMRTWindow>(*controller, *this));
}

void KMRTDocument::RemakeWindow() {
    // Without an existing text window controller this does nothing, so it never makes one.
    if (dynamic_cast<KMRTWindowController*>(FindExistingController())) MakeWindow();
}

KMRTDocument::KMRTDocument() : KMFolioDocument(nullptr) {
    SetCoreDocument(std::make_shared<KVRTDocument>(this));
}

KMRTDocument::~KMRTDocument() = default;

KVFolioDocument* KMRTDocument::GetFolioDocument() const {
    return GetRTDocument();
}

KVRTDocument* KMRTDocument::GetRTDocument() const {
    return dynamic_cast<KVRTDocument*>(GetCoreDocument());
}

KMRTWindow* KMRTDocument::GetRTWindow() const {
    return dynamic_cast<KMRTWindow*>(GetDocumentWindow());
}
