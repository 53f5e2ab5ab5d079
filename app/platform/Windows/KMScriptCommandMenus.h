#pragma once
// KMScriptCommandMenus: the menus of a script window's menu bar that carry the screenplay's own
// commands.

#include "app/platform/Windows/KMScriptMenuBar.h"

class QMenuBar;

// Insert (tag -7): the script note anchored at the caret and the general note.
// Script (tag -8): showing and hiding script notes, the caret paragraph's scene number, label,
// omitted scene and alternates, the character extensions of its cue (a submenu), reverting
// paragraphs to their element's formats (with Alt held, clearing their character formatting too)
// and tag mode.
// Production (tag -10): revision mode, marking and clearing revised text, and the locked pages.
// Every item carries its command id (KVSPCommandIDs) and is validated and run as the bar's
// others; the script document's command handler answers for all of them, titles included.
class KMScriptCommandMenus {
public:
    // The submenu of the character extensions, in the Script menu.
    static constexpr int kExtensionsMenuTag = 1510;

    // Appends the Insert menu to the bar.
    static void AddInsertMenu(QMenuBar& bar, KMCommandValidation* validation,
                              const KMScriptMenuBar::CommandHandler& handler);
    // Appends the Script and Production menus to the bar.
    static void AddScriptMenus(QMenuBar& bar, KMCommandValidation* validation,
                               const KMScriptMenuBar::CommandHandler& handler);

    KMScriptCommandMenus() = delete;
};
