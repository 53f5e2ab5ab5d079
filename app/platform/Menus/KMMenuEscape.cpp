/*
 * Takes a plain Escape press in a visible top-level menu, hides that menu itself and consumes the
 * event, so that Qt's own handling of the key does not run. One filter object serves both the bar
 * and its menus.
 */
#include "app/platform/Menus/KMMenuEscape.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

void KMMenuEscape::Install(QMenuBar& bar) {
    new KMMenuEscape(bar);
}

KMMenuEscape::KMMenuEscape(QMenuBar& bar) : QObject(&bar), mBar(bar) {
    Watch();
    bar.installEventFilter(this);
}

// Installing twice on a menu is harmless: Qt keeps one filter of an object per watched object.
void KMMenuEscape::Watch() {
    for (QAction* action : mBar.actions())
        if (QMenu* menu = action->menu()) menu->installEventFilter(this);
}

bool KMMenuEscape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &mBar) {
        // Adding a menu sends the bar this event, which brings the new menu under the filter.
        if (event->type() == QEvent::ActionAdded) Watch();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !menu->isVisible()) return false;
    menu->hide();
    return true;
}
