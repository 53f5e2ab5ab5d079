#pragma once
// KMTextDocumentWindow: the Qt window of a rich-text document.

#include "app/platform/Windows/KMKorvelDocumentWindow.h"

// A document window with one text panel; nothing beyond the document window's closing rules.
class KMTextDocumentWindow : public KMKorvelDocumentWindow {
    Q_OBJECT
public:
    explicit KMTextDocumentWindow(QWidget* parent = nullptr);
    ~KMTextDocumentWindow() override;
};
