#pragma once
// KMNavigateMenu: the Navigate menu of a script window's menu bar.

#include "app/platform/Windows/KMScriptMenuBar.h"

class QMenu;
class QMenuBar;

// The bookmarks (add, next, previous, edit), next and previous revision, select scene and the
// MORE and CONTINUED settings of the script pane. The script view validates and runs them.
class KMNavigateMenu {
public:
    static constexpr const char* kTitle = "Navigate";

    // Adds the menu to the bar; its items are validated and run as the bar's others.
    static QMenu& Add(QMenuBar& bar, KMCommandValidation* validation,
                      const KMScriptMenuBar::CommandHandler& handler);

    KMNavigateMenu() = delete;
};
