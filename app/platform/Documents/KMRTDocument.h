#pragma once
// KMRTDocument: the platform document of a rich-text document.

#include "app/platform/Documents/KMFolioDocument.h"

class KMRTWindow;
class KVRTDocument;

// Made for an application document it owns a new rich-text document, the text window's
// controller (or the one its application document already has) and the window object; made
// without one it holds the text as data only. Always saved as the native kind. Main thread only.
class KMRTDocument : public KMFolioDocument {
public:
    explicit KMRTDocument(KMNSDocument& owner);
    // A text document kept only as data: no window controller and no window.
    KMRTDocument();
    ~KMRTDocument() override;

    KVFolioDocument* GetFolioDocument() const override;
    KVRTDocument* GetRTDocument() const;
    KMRTWindow* GetRTWindow() const;
    // The native kind always: a text document is never saved as a secured script.
    int GetSaveFileKind() override { return kNativeFileKind; }
    void RemakeWindow() override;

private:
    // Takes the application document's text window controller, or makes one, and the window
    // object over it.
    void MakeWindow();
};
