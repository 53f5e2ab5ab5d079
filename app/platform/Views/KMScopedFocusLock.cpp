#include "app/platform/Views/KMScopedFocusLock.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// One lock taken; a lock that ended while another widget had the focus is abandoned: it keeps
// its place (its widget stays locked, as the lock over it expects) until the locks over it end.
struct FocusEntry {
    QPointer<QWidget> view;
    const KMScopedFocusLock* lock;
    bool abandoned;
};

// The locks taken, innermost last.
std::vector<FocusEntry>& FocusStack() {
    static std::vector<FocusEntry> stack;
    return stack;
}

// Widgets deleted while locked leave the focus to the ones below them.
void DropDeletedViews() {
    std::vector<FocusEntry>& stack = FocusStack();
    stack.erase(
        std::remove_if(stack.begin(), stack.end(), [](const FocusEntry& entry) { return !entry.view; }),
        stack.end());
}

// Shown, and within a window that is shown: Qt would paint it now.
bool CanDraw(const QWidget* view) {
    return view && view->isVisible() && view->window() && view->window()->isVisible();
}

}  // namespace

KMScopedFocusLock::KMScopedFocusLock(QWidget* view) : mView(view) {
    mLocked = CanDraw(view);
    if (mLocked) FocusStack().push_back(FocusEntry{QPointer<QWidget>(view), this, false});
}

KMScopedFocusLock::~KMScopedFocusLock() {
    mPainter.reset();
    if (!mLocked) return;
    DropDeletedViews();
    std::vector<FocusEntry>& stack = FocusStack();
    if (stack.empty() || stack.back().lock != this) {
        for (FocusEntry& entry : stack)
            if (entry.lock == this) entry.abandoned = true;
        return;
    }
    stack.pop_back();
    if (mView) mView->update();
    // Locks that ended under this one are released now, and what they drew is shown.
    while (!stack.empty() && stack.back().abandoned) {
        if (stack.back().view) stack.back().view->update();
        stack.pop_back();
    }
}

QPainter* KMScopedFocusLock::GetPainter() {
    if (!mLocked || !mView) return nullptr;
    if (!mPainter) {
        auto* backing = dynamic_cast<KMFocusBacking*>(mView.data());
        if (!backing) return nullptr;
        mPainter = std::make_unique<QPainter>(&backing->GetBackingImage(*mView));
    }
    return mPainter.get();
}

QWidget* KMScopedFocusLock::GetFocusView() {
    DropDeletedViews();
    const std::vector<FocusEntry>& stack = FocusStack();
    return stack.empty() ? nullptr : stack.back().view.data();
}

KMFocusBacking::KMFocusBacking() = default;

QImage& KMFocusBacking::GetBackingImage(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = widget.size() * ratio;
    if (!mImage || mImage->size() != size) {
        mImage = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        mImage->setDevicePixelRatio(ratio);
        mImage->fill(Qt::transparent);
    }
    return *mImage;
}

void KMFocusBacking::PaintBacking(QPainter& painter, const QRect& area) const {
    if (!mImage) return;
    painter.drawImage(area, *mImage,
                      QRectF(QPointF(area.topLeft()) * mImage->devicePixelRatio(),
                             QSizeF(area.size()) * mImage->devicePixelRatio()));
}
