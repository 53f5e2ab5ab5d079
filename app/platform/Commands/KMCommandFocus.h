#pragma once
// KMCommandFocus: the widget the commands of menus and toolbars are meant for.

class QWidget;

// A menu bar that is opened from the keyboard (a mnemonic, F10, the arrow keys from one menu to
// the next) takes the keyboard focus for as long as it is open, and a menu may take it too; the
// commands its items show are still those of the widget that had the focus before. So the
// focused widget, unless it is a menu bar or a menu, in which case the widget of the same window
// that had the focus last. Main thread only.
namespace KMCommandFocus {

// Starts following the focus (done once; later calls do nothing). Needs a QApplication.
void Follow();
// The widget the commands are meant for; null when none has the focus.
QWidget* Widget();

}  // namespace KMCommandFocus
