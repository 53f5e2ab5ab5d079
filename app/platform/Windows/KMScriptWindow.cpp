/*
 * Gives a screenplay's window its frame until closing begins, and ignores moves of the origin
 * alone.
 */
#include "app/platform/Windows/KMScriptWindow.h"

KMScriptWindow::KMScriptWindow(QWidget* parent) : KMKorvelDocumentWindow(parent) {}

KMScriptWindow::~KMScriptWindow() = default;

void KMScriptWindow::SetFrameOrigin(const QPoint&) {}

void KMScriptWindow::SetFrame(const QRect& frame) {
    if (IsClosing()) return;
    setGeometry(frame);
}
