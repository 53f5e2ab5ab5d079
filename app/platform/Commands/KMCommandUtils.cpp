/*
 * Answers whether a command may be chosen by wrapping the item, or just its id, in a
 * KVCommandUIObject that reports into a local bool. The application's veto comes before the
 * validator's UpdateCommand, so a vetoed command never reaches it. The bool starts false, so a
 * command nobody enables stays disabled.
 */
#include "app/platform/Commands/KMCommandUtils.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <memory>

#include "Common/App/KVApp.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "platform/UI/KMCommandBOOLImp.h"
#include "platform/UI/KMEmptyCommandUIObject.h"
#include "platform/UI/KMMenuCommandUIObject.h"
#include "platform/UI/KMToolbarCommandUIObject.h"

namespace KMCommandUtils {

namespace {

std::shared_ptr<KVCommandUIObjectImp> MakeUIObject(QObject* item, ItemKind kind, bool* result) {
    auto* action = qobject_cast<QAction*>(item);
    if (action && kind == ItemKind::kMenuItem) return std::make_shared<KMMenuCommandUIObject>(action, result);
    if (action && kind == ItemKind::kToolbarItem)
        return std::make_shared<KMToolbarCommandUIObject>(action, result);
    // Reached for a sender that is no QAction, whatever kind was asked for, and for kOther.
    return std::make_shared<KMEmptyCommandUIObject>(result);
}

bool IsVetoed(std::int32_t commandID) {
    KVApp* app = KVApp::GetApp();
    return app && app->IsCommandDisabled(commandID);
}

// One menu among the holders settles it: an action in a menu and a toolbar gives false, as does
// one held by neither, and both are then validated as menu items.
bool ShownOnlyInToolbars(const QAction& action) {
    bool inToolbar = false;
    for (const QObject* holder : action.associatedObjects()) {
        if (qobject_cast<const QMenu*>(holder)) return false;
        if (qobject_cast<const QToolBar*>(holder)) inToolbar = true;
    }
    return inToolbar;
}

}  // namespace

bool ValidateUserInterfaceItem(QObject* item, KMCommandValidator& validator, ItemKind kind) {
    // Declared before the command object, which holds its address, so that it is destroyed after
    // it.
    bool result = false;
    KVCommandUIObject command(MakeUIObject(item, kind, &result));
    if (IsVetoed(command.GetTag())) {
        command.SetEnabled(false);
        // UpdateCommand is skipped on this path, so the validator is told here that the command
        // was dealt with.
        validator.CommandWasValidated();
        return false;
    }
    validator.UpdateCommand(command);
    return result;
}

bool ValidateUserInterfaceItem(QObject* item, KMCommandValidator& validator) {
    const auto* action = qobject_cast<const QAction*>(item);
    if (!action) return ValidateUserInterfaceItem(item, validator, ItemKind::kOther);
    return ValidateUserInterfaceItem(
        item, validator, ShownOnlyInToolbars(*action) ? ItemKind::kToolbarItem : ItemKind::kMenuItem);
}

bool IsCommandEnabled(std::int32_t commandID, KMCommandValidator& validator) {
    // Unlike the item routine, a veto here does not call CommandWasValidated.
    if (IsVetoed(commandID)) return false;
    bool enabled = false;
    KVCommandUIObject command(std::make_shared<KMCommandBOOLImp>(enabled, commandID));
    validator.UpdateCommand(command);
    return enabled;
}

}  // namespace KMCommandUtils
