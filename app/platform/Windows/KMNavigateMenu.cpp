/*
 * Builds the Navigate menu by walking one constant table in order, turning rows with id 0 into
 * separators and the others into command items made by the shared KMScriptMenuBar helper.
 */
#include "app/platform/Windows/KMNavigateMenu.h"

#include <QMenu>
#include <QMenuBar>

#include <cstdint>

#include "app/Views/KVScriptPaneCommandHandler.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Views/KMScriptViewController.h"

namespace {

using Handler = KVScriptPaneCommandHandler;

struct Item {
    std::int32_t id;  // 0: a separator
    const char* title;
};

// Row order is menu order. The ids come from two classes, the script pane's command handler and
// the script view controller, yet all the commands go to the one handler passed to Add, so their
// ids must not clash.
const Item kItems[] = {
    {Handler::kAddBookmark, "Add Bookmark..."},
    {Handler::kNextBookmark, "Next Bookmark"},
    {Handler::kPreviousBookmark, "Previous Bookmark"},
    {Handler::kEditBookmarks, "Edit Bookmarks..."},
    {0, ""},
    {KMScriptViewController::kNextRevisionTag, "Next Revision"},
    {KMScriptViewController::kPreviousRevisionTag, "Previous Revision"},
    {0, ""},
    {Handler::kSelectScene, "Select Scene"},
    {0, ""},
    {Handler::kMoresAndContinueds, "Mores and Continueds..."},
};

}  // namespace

QMenu& KMNavigateMenu::Add(QMenuBar& bar, KMCommandValidation* validation,
                           const KMScriptMenuBar::CommandHandler& handler) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(kTitle));
    KMMenuUtilities::SetTag(*menu->menuAction(), KMMenuTag::kNavigate);
    for (const Item& item : kItems) {
        if (item.id == 0)
            menu->addSeparator();
        else
            KMScriptMenuBar::AddCommandItem(*menu, item.id, item.title, validation, handler);
    }
    // Validation may be null; the items are then still added, but the menu is not watched.
    if (validation) validation->WatchMenu(*menu);
    return *menu;
}
