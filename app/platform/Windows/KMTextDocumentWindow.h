#pragma once
// KMTextDocumentWindow: the Qt window of a rich-text document.

#include "app/platform/Windows/KMKorvelDocumentWindow.h"

// A document window with one text panel; beyond the document window's closing rules it shows or
// hides its toolbars on request.
class KMTextDocumentWindow : public KMKorvelDocumentWindow {
    Q_OBJECT
public:
    explicit KMTextDocumentWindow(QWidget* parent = nullptr);
    ~KMTextDocumentWindow() override;

    // Reports "ShowHide Toolbar", then hides the toolbars when any shows, else shows them all,
    // and redraws the window.
    void ToggleToolbarShown();
};
