/*
 * Offers input that the view leaves unaccepted to the controller first, and reports the result so
 * that Qt can carry on to the parent.
 */
#include "app/platform/Views/KMControlledView.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// The events that travel up the widgets when a widget leaves them.
bool TravelsUp(const QEvent& event) {
    // A type not listed here is not offered to the controller, even when the view ignores it.
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

}  // namespace

KMControlledView::KMControlledView(QWidget* parent) : QWidget(parent) {}

bool KMControlledView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (!mController || !TravelsUp(*event) || event->isAccepted()) return handled;
    event->ignore();
    // sendEvent delivers before it returns, so the accepted flag read next includes the
    // controller's answer.
    QCoreApplication::sendEvent(mController, event);
    return event->isAccepted() || handled;
}
