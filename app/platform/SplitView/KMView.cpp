#include "app/platform/SplitView/KMView.h"

KMView::KMView(QWidget* widget, QWidget* focus) : mWidget(widget), mFocus(focus) {
    // A panel is clicked into and tabbed to; a widget that chose its own policy keeps it.
    QWidget* target = GetFocusWidget();
    if (target->focusPolicy() == Qt::NoFocus) target->setFocusPolicy(Qt::StrongFocus);
}

KMView::~KMView() {
    delete mWidget.data();
}

void KMView::Activate() {
    if (QWidget* focus = GetFocusWidget()) focus->setFocus(Qt::OtherFocusReason);
}

bool KMView::IsActive() const {
    if (!mWidget) return false;
    return Contains(mWidget->window()->focusWidget());
}

void KMView::Redraw() {
    if (mWidget) mWidget->update();
}

bool KMView::Contains(const QWidget* widget) const {
    return widget && mWidget && (widget == mWidget || mWidget->isAncestorOf(widget));
}
