/*
 * Turns a paint event into a drawing call on the view's controller.
 */
#include "app/platform/Views/KMBlankView.h"

#include <QPainter>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "app/platform/Views/KMBlankViewController.h"
#include "platform/Graphics/KMGraphicsImp.h"

KMBlankView::KMBlankView(QWidget* parent) : QWidget(parent) {}

void KMBlankView::paintEvent(QPaintEvent* /*event*/) {
    // The QPointer turns null when the controller is destroyed, so a view that outlives it simply
    // paints nothing.
    if (!mController) return;
    QPainter painter(this);
    KVGraphics graphics(
        std::make_unique<KMGraphicsImp>(painter, KVGraphicsImp::Rect{0, 0, width(), height()}));
    mController->OnDraw(graphics);
}
