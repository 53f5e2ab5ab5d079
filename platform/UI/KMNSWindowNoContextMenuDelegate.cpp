#include "platform/UI/KMNSWindowNoContextMenuDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

// The fields come and go with the window's tables, so the menu is refused where it is asked for:
// every context-menu request of the application passes here first, and only those of this
// window's fields stop.
KMNSWindowNoContextMenuDelegate::KMNSWindowNoContextMenuDelegate(QWidget& window)
    : QObject(&window), mWindow(window) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

KMNSWindowNoContextMenuDelegate::~KMNSWindowNoContextMenuDelegate() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KMNSWindowNoContextMenuDelegate::IsFieldOfWindow(const QObject* object) const {
    const auto* field = qobject_cast<const QLineEdit*>(object);
    return field && field->window() == &mWindow;
}

bool KMNSWindowNoContextMenuDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && IsFieldOfWindow(watched)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
