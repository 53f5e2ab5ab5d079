/*
 * Hands the text view to Qt as the central widget, skipping a repeated call, and repaints right
 * after toggling the toolbars.
 */
#include "app/platform/Windows/KMTitlePageWindow.h"

KMTitlePageWindow::KMTitlePageWindow(QWidget* parent) : KMKorvelDocumentWindow(parent) {}

KMTitlePageWindow::~KMTitlePageWindow() = default;

void KMTitlePageWindow::SetTextView(QWidget* textView) {
    if (textView == mTextView) return;
    mTextView = textView;
    setCentralWidget(textView);
}

void KMTitlePageWindow::ToggleToolbarShown() {
    ToggleToolbars();
    repaint();
}
