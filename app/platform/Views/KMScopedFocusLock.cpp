#include "app/platform/Views/KMScopedFocusLock.h"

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

// What the widget's locks drew is repainted, once no lock of the widget is left open.
void ReleaseWidget(QWidget* view) {
    if (!view) return;
    for (const FocusEntry& entry : FocusStack())
        if (entry.view == view) return;
    if (auto* target = dynamic_cast<KMDamageTarget*>(view)) target->ShowDamage(*view);
}

}  // namespace

KMScopedFocusLock::KMScopedFocusLock(QWidget* view) : mView(view) {
    mLocked = CanDraw(view);
    if (mLocked) FocusStack().push_back(FocusEntry{QPointer<QWidget>(view), this, false});
}

KMScopedFocusLock::~KMScopedFocusLock() {
    if (mPainting && mView)
        if (auto* target = dynamic_cast<KMDamageTarget*>(mView.data())) target->ReleasePainter();
    if (!mLocked) return;
    DropDeletedViews();
    std::vector<FocusEntry>& stack = FocusStack();
    if (stack.empty() || stack.back().lock != this) {
        for (FocusEntry& entry : stack)
            if (entry.lock == this) entry.abandoned = true;
        return;
    }
    stack.pop_back();
    ReleaseWidget(mView);
    // Locks that ended under this one are released now, and what they drew is shown.
    while (!stack.empty() && stack.back().abandoned) {
        const QPointer<QWidget> view = stack.back().view;
        stack.pop_back();
        ReleaseWidget(view);
    }
}

QPainter* KMScopedFocusLock::GetPainter() {
    if (!mLocked || !mView) return nullptr;
    auto* target = dynamic_cast<KMDamageTarget*>(mView.data());
    if (!target) return nullptr;
    if (!mPainting) {
        mPainting = true;
        target->AcquirePainter(*mView);
    }
    return target->GetPainter();
}

QWidget* KMScopedFocusLock::GetFocusView() {
    DropDeletedViews();
    const std::vector<FocusEntry>& stack = FocusStack();
    return stack.empty() ? nullptr : stack.back().view.data();
}

KMDamageTarget::KMDamageTarget() = default;

KMDamageTarget::~KMDamageTarget() = default;

QPainter* KMDamageTarget::AcquirePainter(const QWidget& widget) {
    if (mPainterUsers++ == 0) mPainter = std::make_unique<QPainter>(&GetDamageDevice(widget));
    return mPainter.get();
}

void KMDamageTarget::ReleasePainter() {
    if (mPainterUsers > 0 && --mPainterUsers == 0) mPainter.reset();
}

KMDamageDevice& KMDamageTarget::GetDamageDevice(const QWidget& widget) {
    mDevice.Follow(widget);
    return mDevice;
}

bool KMDamageTarget::ShowDamage(QWidget& widget) {
    if (!mDevice.HasDamage()) return false;
    widget.update(mDevice.TakeDamage());
    return true;
}
