/*
 * Keeps one list of items for the whole process and builds a menu from it for each bar. Add copies
 * the callbacks into the actions, so a later SetItems leaves menus already built as they were.
 */
#include "app/platform/Windows/KMToolsMenu.h"

#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "Common/Core/KVSeams.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"

namespace {

// Built on first use, so code that runs during static initialization can reach it in any order.
std::vector<KMToolsMenu::Item>& Items() {
    static std::vector<KMToolsMenu::Item> items;
    return items;
}

const KVSeamDeclaration kToolsMenuSeam("app.KMToolsMenu.Items", [] { return !Items().empty(); });

}  // namespace

void KMToolsMenu::SetItems(std::vector<Item> items) {
    Items() = std::move(items);
}

const std::vector<KMToolsMenu::Item>& KMToolsMenu::GetItems() {
    return Items();
}

QMenu& KMToolsMenu::Add(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(kTitle));
    KMMenuUtilities::SetTag(*menu->menuAction(), KMMenuTag::kTools);
    for (const Item& item : Items()) {
        QAction* action = menu->addAction(QString::fromStdString(item.title));
        const std::function<void()> open = item.open;
        const std::function<bool()> enabled = item.enabled;
        // The action is the connection's context object, so the connection ends when the action is
        // destroyed.
        QObject::connect(action, &QAction::triggered, action, [open, enabled] {
            // What could be chosen when the menu showed may have changed since.
            if (enabled && !enabled()) return;
            if (open) open();
        });
        if (enabled) {
            // Sets the first state now; aboutToShow refreshes it at each opening.
            action->setEnabled(enabled());
            QObject::connect(menu, &QMenu::aboutToShow, action,
                             [action, enabled] { action->setEnabled(enabled()); });
        }
    }
    return *menu;
}
