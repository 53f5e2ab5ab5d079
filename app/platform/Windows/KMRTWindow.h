#pragma once
// KMRTWindow: the window object of a rich-text document's window.

#include <memory>

#include "app/platform/Windows/KMSinglePanelWindow.h"

class KMRTDocument;
class KMRTWindowController;
class KVFolioTextSpellMgr;
class KVRTDocument;

// One rich-text panel (its view controller with ruler, scroll bars and placards) over the
// document's text, sized to the window; the text's spelling is checked as it is typed; the
// selection the text keeps is given to the panel when the window is made. Main thread only.
class KMRTWindow : public KMSinglePanelWindow {
public:
    KMRTWindow(KMRTWindowController& controller, KMRTDocument& document);
    // The panel's pane lets its spell checker go first.
    ~KMRTWindow() override;

    // The core document's text.
    KVFolioText* GetText() const override;

    // Gives the document a spelling manager over its text and the panel's pane an automatic
    // checker with it, then the text's selection to the panel.
    void InitializeSpelling();

private:
    KVRTDocument* GetRTDocument() const;
};
