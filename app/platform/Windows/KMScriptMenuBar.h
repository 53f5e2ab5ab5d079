#pragma once
// KMScriptMenuBar: the menu bar of a script window.

#include <QtCore/qnamespace.h>
#include <QKeySequence>

#include <cstdint>
#include <functional>
#include <span>

#include "app/platform/Views/KMTextCommandIDs.h"

struct KMCommandSender;
class KMCommandValidation;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// File, Edit, View, Insert, Format (KMFormatMenu), Script, Production (KMScriptCommandMenus) and Help; File
// also has Open Recent (KMRecentOpenedMenuDelegate), prints (Ctrl+P) and exports the document as PDF. Each
// top-level menu carries its negative tag and each item its command id as the action's data; the validation
// enables the items as their menus show, and the item a key names just before the key is matched, so an
// item nobody enables stays disabled.
// Choosing an item validates it once more and, when it is still enabled, hands it to the window's command
// handler as its sender (command id, title, colour). The menus and their items have Alt+letter keys
// (KMMenuMnemonics), and F10 opens the first menu. Main thread only.
class KMScriptMenuBar {
public:
    using CommandHandler = std::function<void(const KMCommandSender& sender)>;

    // The key that opens the first menu.
    static constexpr Qt::Key kMenuKey = Qt::Key_F10;

    // Command ids of the window's own items.
    static constexpr std::int32_t kCloseCommand = 3;
    static constexpr std::int32_t kUndoCommand = KMTextCommandIDs::kUndo;
    static constexpr std::int32_t kCutCommand = KMTextCommandIDs::kCut;
    static constexpr std::int32_t kCopyCommand = KMTextCommandIDs::kCopy;
    static constexpr std::int32_t kPasteCommand = KMTextCommandIDs::kPaste;
    static constexpr std::int32_t kSelectAllCommand = KMTextCommandIDs::kSelectAll;
    static constexpr std::int32_t kRedoCommand = KMTextCommandIDs::kRedo;

    // Builds the bar as the window's menu bar; validation may be null (the items then stay as
    // built: disabled).
    static QMenuBar& Install(QMainWindow& window, KMCommandValidation* validation, CommandHandler handler);

    // Adds a command item, disabled until a validator enables it; choosing it validates it again
    // and, while enabled, hands its sender to the handler.
    static QAction& AddCommandItem(QMenu& menu, std::int32_t commandID, const char* title,
                                   KMCommandValidation* validation, const CommandHandler& handler);

    // An item of a small window's own menus: id 0 is a separator; a key of the focus is the focused
    // text view's own (the item shows it and matches it only while its menu has the keys).
    struct WindowItem {
        std::int32_t id;
        const char* title;
        QKeySequence::StandardKey key = QKeySequence::UnknownKey;
        bool keyOfTheFocus = false;
    };
    struct WindowMenu {
        const char* title;
        std::span<const WindowItem> items;
    };
    // Adds the menus to the bar, each item a command item, each menu and the bar's keys watched
    // by the validation (may be null: the items then stay disabled).
    static void AddWindowMenus(QMenuBar& bar, std::span<const WindowMenu> menus,
                               KMCommandValidation* validation, const CommandHandler& handler);

    // The top-level menu of the (negative) tag; null when there is none.
    static QMenu* FindMenu(const QMenuBar& bar, int tag);
    // The first item of the command id in a top-level menu or one of its submenus; null when none.
    static QAction* FindItem(const QMenuBar& bar, std::int32_t commandID);

    KMScriptMenuBar() = delete;
};
