/*
 * Puts off listing the fonts until a menu is first opened. Arming a menu creates a child object
 * whose single-shot connection runs the rebuild once, and two dynamic properties on the menu
 * itself record that it is armed and that it is filled. The rebuild swaps the font items for
 * families but keeps one original action alive, through which a family's choice is passed on to
 * the receivers already connected to it.
 */
#include "app/platform/Menus/KMFontMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"

namespace {

// On the menu: set once its first opening is followed.
constexpr const char* kArmedProperty = "kmFontMenuArmed";
// On the menu: set once it holds the families.
constexpr const char* kBuiltProperty = "kmFontMenuBuilt";

// Reads the tag from the action's data alone, not from the "tag" property that
// KMMenuUtilities::TagOf prefers, so a font item must carry its tag as data, as Rebuild gives it.
bool IsFontItem(const QAction& action) {
    return !action.menu() && !action.isSeparator() && action.data().isValid() &&
           action.data().toInt() == KMFontMenu::kFontItemTag;
}

}  // namespace

KMFontMenu::KMFontMenu(QMenu& menu, FamilyLister lister)
    : QObject(&menu), mMenu(menu), mLister(std::move(lister)) {
    connect(&menu, &QMenu::aboutToShow, this, &KMFontMenu::Build, Qt::SingleShotConnection);
}

void KMFontMenu::Build() {
    Rebuild(mMenu, mLister ? mLister() : InstalledFamilies());
}

QMenu* KMFontMenu::FindFontMenu(const QMenuBar& bar) {
    QMenu* format = KMMenuUtilities::MenuWithTag(bar, KMMenuTag::kFormat);
    if (!format) return nullptr;
    for (QAction* item : format->actions())
        if (item->menu() && KMMenuUtilities::TagOf(*item) == kFontMenuItemTag) return item->menu();
    return nullptr;
}

bool KMFontMenu::BuildOnFirstShow(QMenu& menu, FamilyLister lister) {
    // Arming lasts as long as the menu: a second call returns false and its lister is dropped,
    // even when the menu has not been opened yet.
    if (menu.property(kArmedProperty).toBool()) return false;
    menu.setProperty(kArmedProperty, true);
    new KMFontMenu(menu, std::move(lister));  // a child of the menu
    return true;
}

bool KMFontMenu::BuildOnFirstShow(const QMenuBar& bar, FamilyLister lister) {
    QMenu* menu = FindFontMenu(bar);
    return menu && BuildOnFirstShow(*menu, std::move(lister));
}

void KMFontMenu::Rebuild(QMenu& menu, const std::vector<std::string>& families) {
    const QList<QAction*> items = menu.actions();
    QAction* placeholder = nullptr;
    for (QAction* item : items)
        if (IsFontItem(*item)) {
            placeholder = item;
            break;
        }
    // Without a font item there is nothing to pass choices through, so the menu stays as it is and
    // IsBuilt stays false.
    if (!placeholder) return;
    // The placeholder stays, out of the menu, as the receiver of every family's choice.
    QAction* before = nullptr;
    // With the items font A, font B, separator and Show Fonts, A is taken out and kept, B is taken
    // out and deleted if the menu owns it and nothing else shows it, and the separator becomes the
    // insertion point.
    for (QAction* item : items) {
        if (!IsFontItem(*item)) {
            if (!before) before = item;
            continue;
        }
        menu.removeAction(item);
        if (item == placeholder) {
            // A placeholder without an owner is given to the menu, so that it is deleted together
            // with it.
            if (!item->parent()) item->setParent(&menu);
        } else if (item->parent() == &menu && item->associatedObjects().isEmpty()) {
            delete item;
        }
    }
    // The guarded pointer turns null if the placeholder is deleted first; a later choice then does
    // nothing.
    const QPointer<QAction> target(placeholder);
    for (const std::string& family : families) {
        const QString title = QString::fromStdString(family);
        auto* item = new QAction(title, &menu);
        item->setData(kFontItemTag);
        item->setShortcut(QKeySequence());
        item->setCheckable(placeholder->isCheckable());
        item->setEnabled(placeholder->isEnabled());
        connect(item, &QAction::triggered, item, [target, title](bool checked) {
            if (!target) return;
            // The placeholder's receivers read the choice from it: its title is the family.
            target->setText(title);
            // Emitting the signal reaches the receivers without the toggling that trigger() would
            // do on a checkable placeholder. The text has to be set before this, as they read it
            // while the signal runs.
            emit target->triggered(checked);
        });
        // Inserting each family before the same item keeps the lister's order. A null `before`,
        // when the menu held font items alone, appends.
        menu.insertAction(before, item);
    }
    menu.setProperty(kBuiltProperty, true);
}

bool KMFontMenu::IsBuilt(const QMenu& menu) {
    return menu.property(kBuiltProperty).toBool();
}

std::vector<std::string> KMFontMenu::InstalledFamilies() {
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
    return families;
}
