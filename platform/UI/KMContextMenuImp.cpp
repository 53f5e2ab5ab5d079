#include "platform/UI/KMContextMenuImp.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QVariant>

namespace {

const KVContextMenuItem* ItemOf(const QAction* action) {
    if (!action) return nullptr;
    return static_cast<const KVContextMenuItem*>(action->data().value<const void*>());
}

}  // namespace

void KMContextMenuImp::FillMenu(QMenu& menu, const KVContextMenuItem::ItemList& items) {
    for (const auto& item : items) {
        if (!item) continue;
        const QString title = QString::fromStdString(item->title);
        if (!item->subItems.empty()) {
            QMenu* sub = menu.addMenu(title);
            sub->setEnabled(item->enabled);
            FillMenu(*sub, item->subItems);
            continue;
        }
        QAction* action = menu.addAction(title);
        action->setEnabled(item->enabled);
        action->setCheckable(item->marked);
        action->setChecked(item->marked);
        action->setData(QVariant::fromValue(static_cast<const void*>(item.get())));
    }
}

QPoint KMContextMenuImp::PlaceMenu(QPoint point, int menuHeight, int contentHeight) {
    if (point.y() + menuHeight > contentHeight) point.ry() -= menuHeight;
    return point;
}

QWidget* KMContextMenuImp::ContentWidget() {
    QWidget* window = QApplication::activeWindow();
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

KVContextMenuItem KMContextMenuImp::Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                                         bool) {
    QMenu menu;
    FillMenu(menu, items);
    if (menu.isEmpty()) return KVContextMenuItem();
    QPoint at(point.x, point.y);
    if (QWidget* content = ContentWidget()) {
        at = content->mapToGlobal(PlaceMenu(at, menu.sizeHint().height(), content->height()));
    }
    const KVContextMenuItem* chosen = ItemOf(menu.exec(at));
    return chosen ? *chosen : KVContextMenuItem();
}
