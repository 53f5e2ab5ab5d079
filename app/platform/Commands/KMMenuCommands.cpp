#include "app/platform/Commands/KMMenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

namespace {

QPointer<QMenuBar>& InstalledBar() {
    static QPointer<QMenuBar> bar;
    return bar;
}

// QObject::receivers is protected; a member pointer named through a derived class reaches it
// on any object.
struct ReceiverCount : QObject {
    static int Of(const QObject& object, const char* signal) {
        constexpr auto receivers = &ReceiverCount::receivers;
        return (object.*receivers)(signal);
    }
};

// Whether anything but the widgets that show the item receives its action: each menu, menu bar
// and tool button showing an action listens to it for its own bookkeeping.
bool IsReceived(const QAction& item) {
    int shownBy = 0;
    for (QObject* shower : item.associatedObjects())
        if (qobject_cast<QMenu*>(shower) || qobject_cast<QMenuBar*>(shower) ||
            qobject_cast<QToolButton*>(shower))
            ++shownBy;
    return ReceiverCount::Of(item, SIGNAL(triggered(bool))) > shownBy;
}

// The top-level menu whose own items hold the command, and the item; both null when none does.
struct Found {
    QMenu* menu = nullptr;
    QAction* item = nullptr;
};

Found Find(const QMenuBar& bar, std::int32_t commandID) {
    if (commandID == 0) return {};
    for (QAction* top : bar.actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        for (QAction* item : menu->actions()) {
            if (item->menu() || item->isSeparator()) continue;
            bool ok = false;
            const int id = item->data().toInt(&ok);
            if (ok && id == commandID) return {menu, item};
        }
    }
    return {};
}

// What a menu does just before it shows: its validation and its delegates run.
void UpdateMenu(QMenu& menu) {
    emit menu.aboutToShow();
}

}  // namespace

namespace KMMenuCommands {

void SetMainMenuBar(QMenuBar* bar) {
    InstalledBar() = bar;
}

QMenuBar* MainMenuBar() {
    if (QMenuBar* bar = InstalledBar()) return bar;
    auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    return window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
}

QAction* FindItem(const QMenuBar& bar, std::int32_t commandID) {
    return Find(bar, commandID).item;
}

bool ValidateCommandWithID(const QMenuBar& bar, std::int32_t commandID) {
    const Found found = Find(bar, commandID);
    if (!found.item) return false;
    const QPointer<QAction> item(found.item);
    UpdateMenu(*found.menu);
    return item && item->isEnabled();
}

bool ValidateCommandWithID(std::int32_t commandID) {
    QMenuBar* bar = MainMenuBar();
    return bar && ValidateCommandWithID(*bar, commandID);
}

bool PerformCommandWithID(const QMenuBar& bar, std::int32_t commandID, bool onlyIfEnabled) {
    const Found found = Find(bar, commandID);
    if (!found.item) return false;
    const QPointer<QAction> item(found.item);
    if (onlyIfEnabled) {
        UpdateMenu(*found.menu);
        if (!item || !item->isEnabled()) return false;
    }
    if (!item || !IsReceived(*item)) return false;
    emit item->triggered(item->isChecked());
    return true;
}

bool PerformCommandWithID(std::int32_t commandID, bool onlyIfEnabled) {
    QMenuBar* bar = MainMenuBar();
    return bar && PerformCommandWithID(*bar, commandID, onlyIfEnabled);
}

}  // namespace KMMenuCommands
