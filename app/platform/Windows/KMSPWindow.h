#pragma once
// KMSPWindow: the window object of a screenplay's window.

#include <memory>

#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVSplitViewState.h"

class KMScriptWindowController;
class KMSPDocument;
class KVSPDocument;
class KVSPText;

// Reaches the script window's panel, its text and display, and answers the window's split
// arrangement. Until the window lays out split panels it shows one script panel in page view,
// and that is the arrangement it answers, so a document saved from it always stores a state that
// reads back. The controller and the document are not owned. Main thread only.
class KMSPWindow : public KMDocumentWindow {
public:
    KMSPWindow(KMScriptWindowController& controller, KMSPDocument& document);
    ~KMSPWindow() override;

    // One panel showing the script text in page view, the first panel active.
    static KVSplitViewState DefaultSplitViewState();

    // The text pane of the script panel.
    KMFolioTextPP* GetActiveTextPane() const override;
    KVTextDisplay* GetTextDisplay() const override;
    std::shared_ptr<KVFolioText> GetSharedText() const override;
    // Clipped to the screen as every document window; ignored once the window is closing.
    void SetFrame(const KVGenericRect<int>& frame) override;

    // The arrangement of the window's panels: the one-panel arrangement it shows.
    KVSplitViewState GetSplitViewState() const;
    // Keeps the one-panel arrangement; answers that the window is laid out.
    bool RestoreSplitViewState(const KVSplitViewState& state);
    // The core document as a screenplay document; null when it is another kind.
    KVSPDocument* GetSPDocument() const;
    // The window's text as a screenplay text; null without a window or for another text.
    static KVSPText* GetSPText(const KMDocumentWindow* window);

private:
    KMScriptWindowController& mController;
};
