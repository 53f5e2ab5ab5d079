#pragma once
// KMRTWindowController: the controller of a rich-text document's window.

#include "app/platform/Windows/KMDocumentWindowController.h"

class KMRTDocument;

// Its window is a text document window with a File menu (print, save as PDF, close); the window
// object puts the one text panel in it.
class KMRTWindowController : public KMDocumentWindowController {
    Q_OBJECT
public:
    // The window's first size in pixels.
    static constexpr int kWindowWidth = 700;
    static constexpr int kWindowHeight = 600;

    explicit KMRTWindowController(KMRTDocument& document);
    ~KMRTWindowController() override;

private:
    void AddFileMenu(KMRTDocument& document);
};
