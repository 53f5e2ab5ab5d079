#pragma once
// KMMenuCommands: asks whether a command is enabled, or runs it, knowing only its command id, as
// if its item of the application's menus had been chosen, so that the menus' validation and
// routing stay the one road to a command.

#include <cstdint>

class QAction;
class QMenuBar;

// An item is found in the menus of a menu bar: the items of each top-level menu in order, one
// level only (items inside deeper submenus are not searched); the first item whose data is the
// command id. The id 0 finds nothing. The application's menu bar is the installed one, else the
// menu bar of the active window. Main thread only.
namespace KMMenuCommands {

// The installed menu bar (null: follow the active window). Not owned; a destroyed bar is forgotten.
void SetMainMenuBar(QMenuBar* bar);
// The menu bar commands are looked up in now; null when there is none.
QMenuBar* MainMenuBar();

// The item of the command id; null when there is none.
QAction* FindItem(const QMenuBar& bar, std::int32_t commandID);

// Runs the validation of the item's menu (as just before the menu shows) and answers whether the
// item is enabled; false without an item.
bool ValidateCommandWithID(const QMenuBar& bar, std::int32_t commandID);
bool ValidateCommandWithID(std::int32_t commandID);

// Sends the item's action (its triggered signal, the item as sender) and answers whether anything
// besides the widgets showing the item receives it (false sends nothing); false without an item. With
// onlyIfEnabled the item's menu is validated first and a disabled item answers false; without it even a
// disabled item's action is sent.
bool PerformCommandWithID(const QMenuBar& bar, std::int32_t commandID, bool onlyIfEnabled = false);
bool PerformCommandWithID(std::int32_t commandID, bool onlyIfEnabled = false);

}  // namespace KMMenuCommands
