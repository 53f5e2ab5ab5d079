#include "platform/UI/KMWindow.h"

#include <QRect>
#include <QWidget>

KMWindow::KMWindow(QWidget* widget) : mWidget(widget) {}

KMWindow::~KMWindow() = default;

KVGenericRect<int> KMWindow::GetFrame() const {
    if (!mWidget) return {};
    const QRect frame = mWidget->geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void KMWindow::SetFrame(const KVGenericRect<int>& frame) {
    // A damaged or empty saved frame must not shrink the window to nothing.
    if (!mWidget || frame.IsEmpty()) return;
    mWidget->setGeometry(frame.x, frame.y, frame.width, frame.height);
}

void KMWindow::Show() {
    if (mWidget) mWidget->show();
}

void KMWindow::Hide() {
    if (mWidget) mWidget->hide();
}

bool KMWindow::IsVisible() const {
    return mWidget && mWidget->isVisible();
}

std::string KMWindow::GetTitle() const {
    return mWidget ? mWidget->windowTitle().toStdString() : std::string();
}

void KMWindow::SetTitle(const std::string&) {}

KVWindowState KMWindow::GetState() const {
    // A window that is not loaded has nothing to save; a normal state with an empty frame would
    // be restored as a zero-sized window.
    if (!mWidget) return MakeEmptyState();
    const std::int32_t displayState = GetDisplayState();
    const QRect normal = mWidget->normalGeometry();
    const KVGenericRect<int> frame =
        displayState == KVWindowState::kMaximized && normal.isValid()
            ? KVGenericRect<int>{normal.x(), normal.y(), normal.width(), normal.height()}
            : GetFrame();
    return KVWindowState(displayState, frame, IsVisible());
}

std::int32_t KMWindow::GetDisplayState() const {
    if (!mWidget) return KVWindowState::kNormal;
    if (mWidget->isMinimized()) return KVWindowState::kMinimized;
    return mWidget->isMaximized() ? KVWindowState::kMaximized : KVWindowState::kNormal;
}

void KMWindow::SetDisplayState(std::int32_t displayState) {
    if (!mWidget) return;
    if (displayState == KVWindowState::kMinimized) {
        if (!mWidget->isMinimized()) Minimize();
    } else if (displayState == KVWindowState::kMaximized) {
        if (mWidget->isMinimized()) Unminimize();
        if (!mWidget->isMaximized()) Maximize();
    } else if (displayState == KVWindowState::kNormal) {
        if (mWidget->isMinimized()) Unminimize();
        if (mWidget->isMaximized()) Unmaximize();
    }
}

QWidget* KMWindow::GetWidget() const {
    return mWidget.data();
}

void KMWindow::Minimize() {
    // A hidden window only records the state, so that restoring a state does not show it.
    if (mWidget->isVisible()) {
        mWidget->showMinimized();
    } else {
        mWidget->setWindowState(mWidget->windowState() | Qt::WindowMinimized);
    }
}

// As with minimising, a hidden window only records the state.
void KMWindow::Maximize() {
    if (mWidget->isVisible()) {
        mWidget->showMaximized();
    } else {
        mWidget->setWindowState(mWidget->windowState() | Qt::WindowMaximized);
    }
}

void KMWindow::Unmaximize() {
    mWidget->setWindowState(mWidget->windowState() & ~Qt::WindowMaximized);
}

void KMWindow::Unminimize() {
    mWidget->setWindowState(mWidget->windowState() & ~Qt::WindowMinimized);
}
