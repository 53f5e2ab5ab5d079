#pragma once
// KMRecentOpenedMenuDelegate: rebuilds the Open Recent submenus from the recent-documents manager.

#include <cstdint>
#include <string>

class KMRecentOpenedMgr;
class QAction;
class QMenu;
class QMenuBar;

// Every window has its own menu bar, so there is one Open Recent submenu per window: the submenu
// of the File menu's (tag -3) item with tag 1001. Each is rebuilt as it is about to show: the
// shared manager's list is refreshed, then one item per file titled with its file name (tag
// 'RcNT'), or, with no file, one disabled item "kNoneStr"; after the files a separator and the
// clear item "kClearMenuTitle" (tag 'CLR!'). The items carry no command id, so command validation
// leaves them as built. Choosing a file reports "Open Recent" and opens it once the menu has
// gone; the clear item empties both the document controller's list and the manager's. Main
// thread only.
class KMRecentOpenedMenuDelegate {
public:
    static constexpr int kOpenRecentTag = 1001;
    static constexpr std::int32_t kRecentItemTag = 0x52634E54;  // 'RcNT'
    static constexpr std::int32_t kClearItemTag = 0x434C5221;   // 'CLR!'
    static constexpr const char* kOpenRecentTitle = "Open Recent";
    static constexpr const char* kOpenRecentEvent = "Open Recent";
    static constexpr const char* kNoneKey = "kNoneStr";
    static constexpr const char* kClearKey = "kClearMenuTitle";

    // Keeps the manager and takes over the Open Recent submenus of the windows there are now.
    explicit KMRecentOpenedMenuDelegate(KMRecentOpenedMgr& manager);
    KMRecentOpenedMenuDelegate(const KMRecentOpenedMenuDelegate&) = delete;
    KMRecentOpenedMenuDelegate& operator=(const KMRecentOpenedMenuDelegate&) = delete;

    // The Open Recent submenu of a window's menu bar; null when it has none.
    static QMenu* RecentOpenedMenu(const QMenuBar& bar);
    // Adds the Open Recent item (tag 1001) with its submenu to a File menu, before `before`
    // (null: at the end), and has the submenu rebuilt each time it shows.
    static QMenu& AddRecentOpenedMenu(QMenu& fileMenu, QAction* before);
    // Has the submenu rebuilt by the shared manager's delegate each time it shows (once per menu).
    static void SetupMenu(QMenu& menu);
    // Takes over the submenus of every window there is now.
    void SetupDelegate();

    // Refreshes the manager's list and rebuilds the submenu from it.
    void MenuWillOpen(QMenu& menu);
    // Reports "Open Recent" and opens the file of the item (by its place in its submenu) once
    // the event loop turns; a failure to open is swallowed (the document controller reports it).
    void PerformRecentItem(QAction& item);
    // Clears the document controller's recent documents and the manager's list.
    void PerformClear();
    // Every item answers YES.
    static bool ValidateMenuItem(const QAction& /*item*/) { return true; }

    // The text of a key of the string tables, or the English text when no table holds it.
    static std::string LocalizedText(const char* key);

private:
    // Fills the submenu with the files of the list (no manager: the list is empty).
    static void Build(QMenu& menu, KMRecentOpenedMgr* manager);

    KMRecentOpenedMgr* mManager;
};
