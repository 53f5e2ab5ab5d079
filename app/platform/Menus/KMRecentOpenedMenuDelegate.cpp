/*
 * Fills Open Recent submenus from the shared recent list and sends their choices back to it. A
 * submenu is hooked once; each opening then refreshes the list and rebuilds the items, and a
 * chosen item finds its path by its position in the menu. The callbacks look up the shared manager
 * and its delegate when they run instead of capturing them, so a menu may outlast either. Opening
 * a file waits for the event loop, while clearing runs at once.
 */
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <exception>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Menus/KMRecentOpenedMgr.h"

namespace {

constexpr const char* kSetUpProperty = "korvelRecentOpenedMenu";

// Menus take "&" as the mark of a mnemonic: a file name shows as it is.
QString MenuTitleOfFile(const std::string& path) {
    QString name = QFileInfo(QString::fromStdString(path)).fileName();
    // "R&D.txt" becomes "R&&D.txt", which the menu draws with a single ampersand.
    name.replace(u'&', QStringLiteral("&&"));
    return name;
}

}  // namespace

KMRecentOpenedMenuDelegate::KMRecentOpenedMenuDelegate(KMRecentOpenedMgr& manager) : mManager(&manager) {
    // The delegate keeps a plain pointer to the manager, which must therefore outlive it.
    SetupDelegate();
}

// A missing string table or an empty text falls back to English for the two known keys; another
// key comes back as it is.
std::string KMRecentOpenedMenuDelegate::LocalizedText(const char* key) {
    if (const KVXMLStringMgr* strings = KVXMLStringMgr::GetInstance()) {
        std::string text = strings->GetString(key);
        if (!text.empty()) return text;
    }
    return std::strcmp(key, kNoneKey) == 0 ? "None" : std::strcmp(key, kClearKey) == 0 ? "Clear Menu" : key;
}

QMenu* KMRecentOpenedMenuDelegate::RecentOpenedMenu(const QMenuBar& bar) {
    const QMenu* file = KMMenuUtilities::MenuWithTag(bar, KMMenuTag::kFile);
    if (!file) return nullptr;
    // The first item with the tag settles the search, so one without a submenu gives null.
    for (QAction* item : file->actions())
        if (!item->isSeparator() && KMMenuUtilities::TagOf(*item) == kOpenRecentTag) return item->menu();
    return nullptr;
}

QMenu& KMRecentOpenedMenuDelegate::AddRecentOpenedMenu(QMenu& fileMenu, QAction* before) {
    auto* submenu = new QMenu(QString::fromUtf8(kOpenRecentTitle), &fileMenu);
    fileMenu.insertMenu(before, submenu);
    // The tag goes on the submenu's own action, the item that the File menu lists, which is where
    // RecentOpenedMenu looks for it.
    KMMenuUtilities::SetTag(*submenu->menuAction(), kOpenRecentTag);
    // Built now too, so that the submenu is never empty (an empty submenu cannot be opened).
    Build(*submenu, KMRecentOpenedMgr::GetShared());
    SetupMenu(*submenu);
    return *submenu;
}

void KMRecentOpenedMenuDelegate::SetupMenu(QMenu& menu) {
    // The mark makes repeated calls harmless: a second connection would rebuild the submenu twice
    // at each opening.
    if (menu.property(kSetUpProperty).toBool()) return;
    menu.setProperty(kSetUpProperty, true);
    QMenu* shown = &menu;
    // The menu is also the connection's context, so the connection ends with it and the captured
    // pointer is not used after that.
    QObject::connect(shown, &QMenu::aboutToShow, shown, [shown] {
        KMRecentOpenedMgr* manager = KMRecentOpenedMgr::GetShared();
        if (manager && manager->GetMenuDelegate()) {
            manager->GetMenuDelegate()->MenuWillOpen(*shown);
        } else {
            Build(*shown, nullptr);
        }
    });
}

void KMRecentOpenedMenuDelegate::SetupDelegate() {
    // Widgets exist only under a QApplication; with a plain QCoreApplication, or none, there are
    // no windows to hook.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* window = qobject_cast<QMainWindow*>(widget);
        // menuWidget() is asked because menuBar() would create an empty bar in a window that has
        // none.
        const QMenuBar* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
        if (!bar) continue;
        if (QMenu* menu = RecentOpenedMenu(*bar)) SetupMenu(*menu);
    }
}

void KMRecentOpenedMenuDelegate::MenuWillOpen(QMenu& menu) {
    // The refresh has to come first, so that the items are built from the list as it stands at
    // this opening.
    mManager->Refresh();
    Build(menu, mManager);
}

void KMRecentOpenedMenuDelegate::Build(QMenu& menu, KMRecentOpenedMgr* manager) {
    menu.clear();
    const int count = manager ? manager->GetCount() : 0;
    // Item n of the menu is entry n of the list. Anything placed before these items would shift
    // the positions and make PerformRecentItem open the wrong file.
    for (int index = 0; index < count; ++index) {
        QAction* item = menu.addAction(MenuTitleOfFile(manager->GetURLAtIndex(index)));
        KMMenuUtilities::SetTag(*item, kRecentItemTag);
        QObject::connect(item, &QAction::triggered, item, [item] {
            if (KMRecentOpenedMgr* shared = KMRecentOpenedMgr::GetShared())
                if (KMRecentOpenedMenuDelegate* delegate = shared->GetMenuDelegate())
                    delegate->PerformRecentItem(*item);
        });
    }
    if (count == 0) {
        QAction* none = menu.addAction(QString::fromStdString(LocalizedText(kNoneKey)));
        none->setEnabled(false);
        return;
    }
    menu.addSeparator();
    QAction* clear = menu.addAction(QString::fromStdString(LocalizedText(kClearKey)));
    KMMenuUtilities::SetTag(*clear, kClearItemTag);
    QObject::connect(clear, &QAction::triggered, clear, [] {
        if (KMRecentOpenedMgr* shared = KMRecentOpenedMgr::GetShared())
            if (KMRecentOpenedMenuDelegate* delegate = shared->GetMenuDelegate()) delegate->PerformClear();
    });
}

void KMRecentOpenedMenuDelegate::PerformRecentItem(QAction& item) {
    // Tracked before the path is looked up, so a choice that ends up opening nothing is counted
    // too.
    KVUsageAnalytics::TrackEvent(kOpenRecentEvent, "", "");
    const QMenu* menu = qobject_cast<QMenu*>(item.parent());
    // The third item has position 2 and takes entry 2. The path is read now and copied into the
    // timer's callback, because the list or the menu may have changed by the time that runs.
    const std::string path =
        menu ? mManager->GetURLAtIndex(static_cast<int>(menu->actions().indexOf(&item))) : "";
    if (path.empty()) return;
    // The open makes a window, which may take the place of the one whose menu is still closing.
    QTimer::singleShot(0, QCoreApplication::instance(), [path] {
        // The manager is looked up again because it may be gone when the timer fires.
        KMRecentOpenedMgr* manager = KMRecentOpenedMgr::GetShared();
        if (!manager) return;
        // Nothing may unwind through the event loop; the document controller tells the user
        // about a file it cannot open.
        try {
            manager->OpenRecent(path);
        } catch (const KVException& e) {
            qWarning("Open Recent failed: %s", e.GetMessage().c_str());
        } catch (const std::exception& e) {
            qWarning("Open Recent failed: %s", e.what());
        }
    });
}

void KMRecentOpenedMenuDelegate::PerformClear() {
    // The items on show are not touched here; the next opening rebuilds the menu from the cleared
    // list.
    mManager->Clear();
}
