#pragma once
// KMScriptWindowController: the controller of a screenplay's window.

#include "app/platform/Windows/KMDocumentWindowController.h"

class KMFolioScrollFrame;
class KMFolioTextView;
class KMScriptWindow;
class KMSPDocument;

// The window shows the script's text in one text view framed by its scroll bars, where the
// writer types with the script pane's keys (Tab and Return by the element rules, the navigation
// keys). Main thread only.
class KMScriptWindowController : public KMDocumentWindowController {
    Q_OBJECT
public:
    // The window's first size in pixels: a page's width and more than half its height.
    static constexpr int kWindowWidth = 900;
    static constexpr int kWindowHeight = 700;

    explicit KMScriptWindowController(KMSPDocument& document);
    ~KMScriptWindowController() override;

    // Shows the new script document's text in the view.
    void ResetMacDocument(KMDocument* macDocument) override;

    KMScriptWindow* GetScriptWindow() const;
    KMFolioTextView& GetTextView() const { return *mView; }
    KMFolioScrollFrame& GetScrollFrame() const { return *mFrame; }

private:
    void ShowTextOf(KMSPDocument& document);

    KMFolioTextView* mView = nullptr;      // owned by the window
    KMFolioScrollFrame* mFrame = nullptr;  // owned by the window
};
