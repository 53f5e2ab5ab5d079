#pragma once
// KMColorMenuMgr: the Linux half of the colour menus: the custom colour panel, the platform's
// context-menu items, and the colour pop-up buttons and menus filled from the colour list.

#include "app/Views/KVColorMenuMgr.h"
#include "app/Views/KVColorMenuMgrFactory.h"
#include "app/platform/Colors/KMColorCommandProperty.h"

class QAction;
class QComboBox;
class QMenu;

// Holds no data. The colour items that FillPopUpButton and RebuildColorMenu make carry their
// colour's command id (1424 to 1436, 1442 for "Custom..."), which the choosers read with
// ColorCommandOf: titles are for the user only. Main thread only.
class KMColorMenuMgr : public KVColorMenuMgr {
public:
    // The property of a rebuilt menu item that holds its colour's command id.
    static constexpr const char* kColorCommandProperty = KMColorCommandProperty::kName;
    // The item-data role of a pop-up button's entries that holds their colour's text form.
    static constexpr int kColorTextRole = 0x0100 + 1;  // Qt::UserRole + 1

    // RunCustomColorPanel.
    bool ChooseCustomColor(const KVColor& current, KVColor& chosen) override;
    // A KMContextMenuItem: the title, the id, enabled, the check mark, no kind and as value the
    // name of the id's colour, so the menu shows that colour's pill.
    std::shared_ptr<KVContextMenuItem> MakeMenuItem(const std::string& title, int commandID,
                                                    bool checked) override;

    // Runs the colour panel (KMColorPanel::Make) from the current colour; false, and `chosen`
    // untouched, when it was cancelled or closed or no panel could be made. The text views and
    // edit controls call it directly.
    static bool RunCustomColorPanel(const KVColor& current, KVColor& chosen);

    // Empties the pop-up button, then adds one entry per colour of the list (null: the menu
    // colours), titled with the colour's name and showing its pill, and last "Custom..." with the
    // pill of None. Each entry's data is its colour's command id (-1 for a colour of another
    // list, 1442 for "Custom...") and its kColorTextRole data the colour's text form.
    static void FillPopUpButton(QComboBox& button, const ColorList* list = nullptr);
    // The colour of a pop-up entry FillPopUpButton made: the named colour of its id, else its
    // text form; Unset for "Custom..." and entries of any other kind.
    static KVColor ColorOfEntry(const QComboBox& button, int index);

    // Rebuilds a colour menu that holds at least one item (a menu without items is left alone):
    // one item per colour of the list (null: the menu colours), titled with the colour's name,
    // with its pill, enabled and shown, no shortcut, the first item's tag as data and the first
    // item's action; then "Custom..." with the pill of None, the last item's tag and the last
    // item's action. The action of an item is what its triggered signal reaches: the first and
    // last items are kept (as the menu's children, out of the menu) and the new items trigger
    // them, with ChosenColorCommand telling their receivers which colour was chosen.
    static void RebuildColorMenu(QMenu& menu, const ColorList* list = nullptr);
    // The colour command id a rebuilt item carries; -1 for any other action.
    static int ColorCommandOf(const QAction& action);
    // The colour command id of the item that last triggered the kept action; -1 when none did.
    static int ChosenColorCommand(const QAction& keptAction);
};

// Makes KMColorMenuMgr.
class KMColorMenuMgrFactory : public KVColorMenuMgrFactory {
public:
    std::unique_ptr<KVColorMenuMgr> CreateColorMenuMgr() override;
    // Installs this factory as the KVColorMenuMgrFactory singleton's creator.
    static void Install();
};
