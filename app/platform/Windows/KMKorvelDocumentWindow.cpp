/*
 * A main window that can refuse to close and that passes placard and command-validation requests
 * on to whatever its controller has set, doing nothing when nothing is set.
 */
#include "app/platform/Windows/KMKorvelDocumentWindow.h"

#include <QCloseEvent>
#include <QToolBar>

#include <algorithm>

KMKorvelDocumentWindow::KMKorvelDocumentWindow(QWidget* parent) : QMainWindow(parent) {}

KMKorvelDocumentWindow::~KMKorvelDocumentWindow() = default;

void KMKorvelDocumentWindow::closeEvent(QCloseEvent* event) {
    // Once mClosing is set the guard is not asked again, so it cannot refuse a later close
    // request.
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

void KMKorvelDocumentWindow::ToggleToolbars() {
    const QList<QToolBar*> toolbars = findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    // isHidden reads a bar's own state, not the window's. With one of two bars shown, both get
    // hidden; the next call shows both.
    const bool anyShown = std::any_of(toolbars.begin(), toolbars.end(),
                                      [](const QToolBar* toolbar) { return !toolbar->isHidden(); });
    for (QToolBar* toolbar : toolbars) toolbar->setVisible(!anyShown);
}
