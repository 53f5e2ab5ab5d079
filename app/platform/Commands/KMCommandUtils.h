#pragma once
// KMCommandUtils: the one validation routine of menu items, toolbar items and other senders.

#include <cstdint>

class KMCommandValidator;
class QObject;

namespace KMCommandUtils {

// What a sender is validated as. A QAction can stand in a menu and in a toolbar at once, so the
// caller that knows where it is about to show says so.
enum class ItemKind { kMenuItem, kToolbarItem, kOther };

// Validates one sender with the responder answering for it: the item's command UI object (menu,
// toolbar or empty object over a local answer that starts disabled), the application's veto
// (KVApp::IsCommandDisabled of the current application, when there is one) and otherwise the
// validator's UpdateCommand. Answers whether the item may be chosen; the caller shows that.
// A vetoed command answers false and tells the validator CommandWasValidated. An exception of
// the validator passes through, the UI object released on the way.
bool ValidateUserInterfaceItem(QObject* item, KMCommandValidator& validator, ItemKind kind);
// As above, the kind taken from the sender: a QAction shown only in toolbars is a toolbar item,
// any other QAction a menu item, anything else neither.
bool ValidateUserInterfaceItem(QObject* item, KMCommandValidator& validator);

// Whether the command may run now: the application's veto first, then the validator's answer for
// the command id alone (no item is touched). Controls whose shown state may be stale ask this
// before they run a command.
bool IsCommandEnabled(std::int32_t commandID, KMCommandValidator& validator);

}  // namespace KMCommandUtils
