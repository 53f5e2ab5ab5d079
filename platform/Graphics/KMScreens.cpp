/*
 * Answers questions about the screens by asking Qt afresh on each call, so nothing is cached when
 * a display is added or removed. Both paths to Qt first test for a GUI application.
 */
#include "platform/Graphics/KMScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

QList<QScreen*> Screens() {
    // The cast gives null both without an application and with a console-only one, so neither
    // reaches QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    return QGuiApplication::screens();
}

KVGenericRect<int> ToRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

int KMScreens::GetCount() {
    return static_cast<int>(Screens().size());
}

KMScreens::Rect KMScreens::GetFrame(int index, Area area) {
    const QList<QScreen*> screens = Screens();
    if (index < 0 || index >= screens.size()) return Rect();
    const QScreen* screen = screens[index];
    return ToRect(area == Area::kVisible ? screen->availableGeometry() : screen->geometry());
}

double KMScreens::GetBackingScale() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    if (const QWindow* window = QGuiApplication::focusWindow()) {
        const double ratio = window->devicePixelRatio();
        // A ratio that is not positive falls through to the primary screen, then to 1.0.
        if (ratio > 0) return ratio;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double ratio = screen->devicePixelRatio();
        if (ratio > 0) return ratio;
    }
    return 1.0;
}
