#include "app/platform/Commands/KMCommandFocus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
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

}  // namespace

void KMCommandFocus::Follow() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || Following()) return;
    Following() = true;
    if (QWidget* now = QApplication::focusWidget(); now && !IsMenuWidget(now)) LastFocus() = now;
    QObject::connect(application, &QApplication::focusChanged, application, [](QWidget*, QWidget* now) {
        if (now && !IsMenuWidget(now)) LastFocus() = now;
    });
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
