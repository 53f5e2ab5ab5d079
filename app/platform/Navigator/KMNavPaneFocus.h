#pragma once
// KMNavPaneFocus: the focus reports of the navigator panes' editors.

#include <functional>

class QWidget;

// While an editor of a pane has the keyboard focus the navigator commits the pane's edits before
// it refreshes: the editor posts "Control Gained Focus" and "Control Lost Focus" (no sender), and
// losing the focus runs `lostFocus` (may be empty) after the message. Main thread only.
namespace KMNavPaneFocus {

void Watch(QWidget& editor, std::function<void()> lostFocus);

}  // namespace KMNavPaneFocus
