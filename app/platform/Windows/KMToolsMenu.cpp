#include "app/platform/Windows/KMToolsMenu.h"

#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "Common/Core/KVSeams.h"
#include "app/platform/Menus/KMMenuUtilities.h"

namespace {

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
    KMMenuUtilities::SetTag(*menu->menuAction(), kToolsMenuTag);
    for (const Item& item : Items()) {
        QAction* action = menu->addAction(QString::fromStdString(item.title));
        const std::function<void()> open = item.open;
        QObject::connect(action, &QAction::triggered, action, [open] {
            if (open) open();
        });
    }
    return *menu;
}
