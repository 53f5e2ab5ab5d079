#include "app/platform/Windows/KMKorvelDocumentWindow.h"

#include <QCloseEvent>

KMKorvelDocumentWindow::KMKorvelDocumentWindow(QWidget* parent) : QMainWindow(parent) {}

KMKorvelDocumentWindow::~KMKorvelDocumentWindow() = default;

void KMKorvelDocumentWindow::closeEvent(QCloseEvent* event) {
    if (!mClosing && mCloseGuard && !mCloseGuard()) {
        event->ignore();
        return;
    }
    mClosing = true;
    QMainWindow::closeEvent(event);
}

void KMKorvelDocumentWindow::UpdatePlacards(KMStatusBarDelegate& provider) {
    if (mPlacardHandler) mPlacardHandler(provider);
}

void KMKorvelDocumentWindow::UpdateCommand(KVCommandUIObject& command) {
    if (mCommandValidator) mCommandValidator->UpdateCommand(command);
}
