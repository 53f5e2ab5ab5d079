#pragma once
// KMDocumentToolbar: the toolbar of a document window.

#include <QToolBar>

// Its button style, icon size and visibility are the user's choice for every document window:
// a change in one redraws every visible document window. Main thread only.
class KMDocumentToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit KMDocumentToolbar(QWidget* parent = nullptr);
    ~KMDocumentToolbar() override;

    // Redraws every visible window of the open documents.
    static void RedrawAllOpenedWindows();
};
