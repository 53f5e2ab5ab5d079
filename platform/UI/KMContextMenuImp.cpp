/*
 * Turns a tree of context menu entries into a QMenu, runs it modally and answers a copy of the
 * entry the user picked. Show fills the menu, finds its place and runs it; the action that comes
 * back leads to its entry through the address FillMenu stored in it. The entries must therefore
 * stay alive and in place until Show has made its copy.
 */
#include "platform/UI/KMContextMenuImp.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QVariant>

#include "platform/Graphics/KMColorPill.h"

namespace {

const KVContextMenuItem* ItemOf(const QAction* action) {
    // exec answers null when the menu is dismissed, which ends here as no item.
    if (!action) return nullptr;
    return static_cast<const KVContextMenuItem*>(action->data().value<const void*>());
}

}  // namespace

void KMContextMenuImp::FillMenu(QMenu& menu, const KVContextMenuItem::ItemList& items) {
    // A separator is added only before the next entry, so none comes first, last or twice.
    bool separatorPending = false;
    const auto placeSeparator = [&] {
        if (separatorPending && !menu.isEmpty()) menu.addSeparator();
        separatorPending = false;
    };
    // For example, the titles "-", "Cut", "-", "-", "Paste", "-" (commands with non-zero ids) give
    // Cut, one separator, Paste: the first finds the menu empty, the middle two share one flag,
    // and the last stays pending.
    for (const auto& item : items) {
        if (!item) continue;
        const QString title = QString::fromStdString(item->title);
        if (!item->subItems.empty()) {
            placeSeparator();
            QMenu* sub = menu.addMenu(title);
            sub->setEnabled(item->enabled);
            FillMenu(*sub, item->subItems);
            continue;
        }
        if (IsSeparator(*item)) {
            separatorPending = true;
            continue;
        }
        placeSeparator();
        QAction* action = menu.addAction(title);
        action->setEnabled(item->enabled);
        action->setCheckable(item->marked);
        action->setChecked(item->marked);
        if (const QIcon icon = ImageOf(*item); !icon.isNull()) action->setIcon(icon);
        action->setData(QVariant::fromValue(static_cast<const void*>(item.get())));
    }
}

bool KMContextMenuImp::IsSeparator(const KVContextMenuItem& item) {
    return item.subItems.empty() &&
           (item.title.empty() || item.title == kSeparatorTitle || item.commandID == 0);
}

QIcon KMContextMenuImp::ImageOf(const KVContextMenuItem& item) {
    if (item.extra2.empty()) return QIcon();
    if (item.extra1 == kColorKind) return KMColorPill::MakeIcon(KVColor::FromHexString(item.extra2));
    // Other values name an image: a colour's name gives its pill, anything else a theme icon.
    if (const KVColor named = KVColor::FromName(item.extra2); named != KVColor::Unset)
        return KMColorPill::MakeIcon(named);
    return QIcon::fromTheme(QString::fromStdString(item.extra2));
}

QPoint KMContextMenuImp::PlaceMenu(QPoint point, int menuHeight, int contentHeight) {
    // In a content area 200 high, a menu 50 high asked for at y 180 would end at 230, so it opens
    // at 130; at y 150 it ends exactly at 200 and stays.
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
        // The menu must be filled before sizeHint can give its height, and the move up is worked
        // out in content coordinates, before mapping to the screen.
        at = content->mapToGlobal(PlaceMenu(at, menu.sizeHint().height(), content->height()));
    }
    const KVContextMenuItem* chosen = ItemOf(menu.exec(at));
    return chosen ? *chosen : KVContextMenuItem();
}
