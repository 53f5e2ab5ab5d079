#pragma once
// KMSPWindow: the window object of a screenplay's window.

#include <memory>

#include "app/SplitView/KVSPWindow.h"
#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVSplitViewState.h"

class KMScriptWindowController;
class KMSPDocument;
class KVSPDocument;
class KVSPText;

// Reaches the script window's panels, their text and display, and owns the window's split view,
// which lays the panels out in the controller's splitter: one script panel by the text's view mode
// when it is made, then as the document's split state or the split commands say. What it answers
// as its arrangement can always be saved (a window without a laid-out script panel answers the
// one-panel default). The controller and the document are not owned. Main thread only.
class KMSPWindow : public KMDocumentWindow, public KVSPWindow {
public:
    // Sets spelling up, then lays out one script panel.
    KMSPWindow(KMScriptWindowController& controller, KMSPDocument& document);
    ~KMSPWindow() override;

    // One panel showing the script text in page view, the first panel active.
    static KVSplitViewState DefaultSplitViewState();

    // The text pane of the active panel; null when it shows no text.
    KMFolioTextPP* GetActiveTextPane() const override;
    // The pane of the active panel, else of the first panel, that shows the script text.
    KVTextDisplay* GetTextDisplay() const override;
    std::shared_ptr<KVFolioText> GetSharedText() const override;
    // Clipped to the screen as every document window; ignored once the window is closing.
    void SetFrame(const KVGenericRect<int>& frame) override;

    // Gives the core document a spelling manager over its text (parentheticals may start with a
    // small letter); each script panel then checks the text as it is typed with its own.
    void InitializeSpelling();

    // The window's own notifications and those of its panels.
    void RegisterNotifications() override;
    // The controller of the window the panels are laid out in.
    KMScriptWindowController& GetScriptWindowController() const { return mController; }
    // The core document as a screenplay document; null when it is another kind.
    KVSPDocument* GetSPDocument() const override;
    // The window's text as a screenplay text; null without a window or for another text.
    static KVSPText* GetSPText(const KMDocumentWindow* window);

private:
    KMScriptWindowController& mController;
};
