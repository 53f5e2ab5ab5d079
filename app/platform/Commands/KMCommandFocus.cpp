#include "app/platform/Commands/KMCommandFocus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool IsMenuWidget(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

QPointer<QWidget>& LastFocus() {
    static QPointer<QWidget> last;
    return last;
}

bool& Following() {
    static bool following = false;
    return following;
}

// Watches the menus closing. Qt leaves a menu bar holding the focus after Escape closes its menu
// (so that the arrow keys go on from one menu to the next), and a bar whose menu was opened by its
// letter while it held the focus already takes itself for the widget to give the focus back to:
// the keys went nowhere until a click.
class MenuClosingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A menu that closes because the next one opens (the arrow keys, a click on another
        // title) leaves a menu open on the next turn, and nothing is done then.
        if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched))
            QTimer::singleShot(0, this, [] { KMCommandFocus::ReturnFromMenuBar(); });
        return false;
    }
};

}  // namespace

bool KMCommandFocus::ReturnFromMenuBar() {
    if (QApplication::activePopupWidget()) return false;
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (!bar) return false;
    QWidget* last = LastFocus();
    if (!last || last->window() != bar->window() || !last->isVisible() || !last->isEnabled()) return false;
    // The bar leaves its keyboard mode as it loses the focus.
    last->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == last;
}

void KMCommandFocus::Follow() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || Following()) return;
    Following() = true;
    if (QWidget* now = QApplication::focusWidget(); now && !IsMenuWidget(now)) LastFocus() = now;
    QObject::connect(application, &QApplication::focusChanged, application, [](QWidget*, QWidget* now) {
        if (now && !IsMenuWidget(now)) LastFocus() = now;
    });
    application->installEventFilter(new MenuClosingFilter(application));
    // A later application starts afresh.
    QObject::connect(application, &QObject::destroyed, [] { Following() = false; });
}

QWidget* KMCommandFocus::Widget() {
    Follow();
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !IsMenuWidget(focused)) return focused;
    QWidget* last = LastFocus();
    return last && last->window() == focused->window() ? last : focused;
}

QWidget* KMCommandFocus::WidgetOf(const QWidget* window) {
    QWidget* widget = Widget();
    if (widget || !window) return widget;
    return window->window()->focusWidget();
}
