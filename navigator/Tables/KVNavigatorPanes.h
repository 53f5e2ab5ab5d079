#pragma once
// KVNavigatorPanes: the front window's active pane, as the navigator's models reach it.

#include <functional>

class KVDisplayPane;
class KVScript;
class KVScriptPaneInterface;

// The display manager lives in the application above the navigator: the application installs the
// source of its active display pane, tests install their own. Without a source there is no pane.
// Main thread only.
namespace KVNavigatorPanes {

using Source = std::function<KVDisplayPane*()>;

// Installs the source (empty: none) and answers the previous one.
Source SetActivePaneSource(Source source);
// The active display pane; null when none.
KVDisplayPane* GetActiveDisplayPane();
// The active pane as a script pane when the sender (a notification's) is that pane; null otherwise.
KVScriptPaneInterface* AsScriptPane(const void* sender);
KVScriptPaneInterface* GetActiveScriptPane();
// The active script pane's script; null without one.
KVScript* GetActiveScript();

}  // namespace KVNavigatorPanes
