/*
 * Shows a ruler in a fixed-height strip and turns Qt's paint and mouse events into the ruler's
 * own. SetupWithClient must run once before either has an effect, as it creates the ruler. Presses
 * get their click count from mClicks and pass through Press, while moves and releases go to the
 * ruler directly. Events handed on leave their position in mLastPointer, for the exit to use.
 */
#include "app/platform/Views/KMRulerView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMRuler.h"
#include "platform/Graphics/KMGraphicsImp.h"

KMRulerView::KMRulerView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    // Qt no longer clears the background before a paint, so the ruler's drawing has to cover the
    // whole strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here, where KMRuler is complete, since the header only forward-declares it and
// unique_ptr must delete it.
KMRulerView::~KMRulerView() = default;

void KMRulerView::SetupWithClient(KMFolioTextPP* client, bool tabsEnabled) {
    if (!mRuler) mRuler = std::make_unique<KMRuler>(*this);
    // Stored before the ruler is set up, since the ruler asks GetClient() for the pane when it
    // works out its offsets.
    mClient = client;
    mTabsEnabled = tabsEnabled;
    mRuler->SetupWithClient(client, tabsEnabled);
}

KMFolioTextPP* KMRulerView::GetClient() const {
    // mClient alone does not show whether the pane still exists, so the ruler's client decides:
    // once that is null, the pointer is not handed out.
    return mRuler && mRuler->GetClient() ? mClient : nullptr;
}

KVMouseEvent KMRulerView::MakeMouseEvent(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                         int clicks, bool exited) const {
    // With a height of 24, an exit at y 0 becomes -1, one at 24 becomes 25, and one at 10, out
    // through a side, stays 10.
    if (exited) {
        if (at.y() <= 0)
            at.setY(-1);
        else if (at.y() >= height())
            at.setY(height() + 1);
    }
    const bool right = button == Qt::RightButton || modifiers.testFlag(Qt::MetaModifier);
    return KVMouseEvent(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                        modifiers.testFlag(Qt::ShiftModifier), KVClock::Now(), clicks, {at.x(), at.y()},
                        right);
}

void KMRulerView::paintEvent(QPaintEvent* /*event*/) {
    if (isHidden() || !mRuler) return;
    QPainter painter(this);
    KVGraphics graphics(
        std::make_unique<KMGraphicsImp>(painter, KVGraphicsImp::Rect{0, 0, width(), height()}));
    mRuler->Draw(graphics, mRuler->GetRulerRect());
}

void KMRulerView::Press(QMouseEvent& event, int clicks) {
    mLastPointer = event.position().toPoint();
    if (!mRuler) return;
    mRuler->MouseDown(MakeMouseEvent(mLastPointer, event.button(), event.modifiers(), clicks, false));
}

// Only the left button's presses and releases reach the ruler (a Meta-click among them); the
// right button has no meaning on the ruler.
void KMRulerView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    Press(*event, mClicks.Press(event->timestamp(), at, event->button()));
}

void KMRulerView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // A count that moves, say from 1 to 2, marks a click no press has delivered yet; it then takes
    // the path of a press.
    const int before = mClicks.GetCount();
    const int clicks = mClicks.DoubleClick(event->timestamp(), at, event->button());
    // The companion of a press already handed over adds nothing.
    if (clicks != before) Press(*event, clicks);
}

void KMRulerView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    mLastPointer = event->position().toPoint();
    if (mRuler)
        mRuler->MouseDragged(MakeMouseEvent(mLastPointer, Qt::NoButton, event->modifiers(), 0, false));
}

void KMRulerView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    mLastPointer = event->position().toPoint();
    if (mRuler)
        mRuler->MouseUp(
            MakeMouseEvent(mLastPointer, event->button(), event->modifiers(), mClicks.GetCount(), false));
}

// Qt reports no position with the exit: the last one seen stands for it.
void KMRulerView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (mRuler) mRuler->MouseExited(MakeMouseEvent(mLastPointer, Qt::NoButton, Qt::NoModifier, 0, true));
}
