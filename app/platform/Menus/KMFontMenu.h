#pragma once
// KMFontMenu: the Font submenu of the Format menu, filled with the machine's font families on its
// first opening.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "Common/UI/KVCommandID.h"

class QAction;
class QMenu;
class QMenuBar;

// A font family list can hold thousands of names, so the menu is not filled at launch: the first
// time it is about to show, its font items (tag 50001; the first one is the placeholder whose
// choice the window handles) are replaced by one item per family, in the lister's order, each
// titled with the family, with no shortcut and the tag 50001. Choosing one of them hands the
// placeholder's receivers a choice titled with that family. The menu's other items (Show Fonts...)
// stay after the families. Main thread only.
class KMFontMenu : public QObject {
    Q_OBJECT
public:
    // The tag of the Format menu's item whose submenu is the font menu.
    static constexpr int kFontMenuItemTag = 5000;
    static constexpr int kFontItemTag = KVCommandIDs::kFontItem;
    using FamilyLister = std::function<std::vector<std::string>()>;

    // The font menu of a bar: the submenu of the item 5000 of its menu -6; null when there is none.
    static QMenu* FindFontMenu(const QMenuBar& bar);
    // Fills the menu on its first opening, from `lister` (empty: the installed families). Call it
    // before anything else follows the menu's opening, so that what validates the menu's items
    // then sees the families. Nothing when the menu is set up already; answers whether it was set
    // up now.
    static bool BuildOnFirstShow(QMenu& menu, FamilyLister lister = {});
    // BuildOnFirstShow for the bar's font menu; false when the bar has none or it is set up.
    static bool BuildOnFirstShow(const QMenuBar& bar, FamilyLister lister = {});
    // Replaces the menu's font items by one item per family, at the top. Nothing for a menu
    // without a font item.
    static void Rebuild(QMenu& menu, const std::vector<std::string>& families);
    // Whether the menu has been filled with the families.
    static bool IsBuilt(const QMenu& menu);

    // The installed families, as the font panel of the system lists them.
    static std::vector<std::string> InstalledFamilies();

private:
    KMFontMenu(QMenu& menu, FamilyLister lister);
    void Build();

    QMenu& mMenu;
    FamilyLister mLister;
};
