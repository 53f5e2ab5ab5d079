#pragma once
// KMRTWindow: the window object of a rich-text document's window.

#include "app/platform/Windows/KMSinglePanelWindow.h"

class KMRTDocument;
class KMRTWindowController;
class KVRTDocument;

// One text panel over the document's text, sized to the window; the selection the text keeps is
// given to the panel when the window is made. Main thread only.
class KMRTWindow : public KMSinglePanelWindow {
public:
    KMRTWindow(KMRTWindowController& controller, KMRTDocument& document);
    ~KMRTWindow() override;

    // The core document's text.
    KVFolioText* GetText() const override;

private:
    KVRTDocument* GetRTDocument() const;
};
