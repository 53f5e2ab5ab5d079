#pragma once
// KMCommandFocus: the widget the commands of menus and toolbars are meant for.

class QWidget;

// A menu bar that is opened from the keyboard (a mnemonic, F10, the arrow keys from one menu to
// the next) takes the keyboard focus for as long as it is open, and a menu may take it too; the
// commands its items show are still those of the widget that had the focus before. So the
// focused widget, unless it is a menu bar or a menu, in which case the widget of the same window
// that had the focus last. Once the last open menu of a menu bar closes (by Escape, a chosen item
// or a click elsewhere) and the bar still holds the focus, the focus goes back to that widget:
// the keys typed next are the text's, however the menu was opened. Main thread only.
namespace KMCommandFocus {

// Starts following the focus (done once; later calls do nothing). Needs a QApplication.
void Follow();
// The widget the commands are meant for; null when none has the focus.
QWidget* Widget();
// The widget the commands of the window's menus and toolbars are meant for: Widget(), or while
// no window is active (a dialog has just closed and the window is not active again yet), the
// widget of that window that takes the focus when it is; null when there is none.
QWidget* WidgetOf(const QWidget* window);
// Gives the focus back to the widget the commands are meant for when a menu bar holds it and no
// menu is open; answers whether it did. Run on the event-loop turn after a menu closes.
bool ReturnFromMenuBar();

}  // namespace KMCommandFocus
