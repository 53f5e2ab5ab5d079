/*
 * Turns a QAction into a plain value describing the command, so that the receiver needs no pointer
 * to the item. FromAction fills the id, kind and title, then settles the colour from two sources;
 * both ColorCommandOf overloads end in the same range check.
 */
#include "app/platform/Commands/KMCommandSender.h"

#include <QAction>
#include <QVariant>

#include "Common/UI/KVCommandUIObject.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "platform/UI/KMMenuCommandUIObject.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "platform/UI/KMToolbarCommandUIObject.h"

KMCommandSender KMCommandSender::ForCommand(std::int32_t commandID, Kind kind) {
    KMCommandSender sender;
    sender.commandID = commandID;
    sender.kind = kind;
    return sender;
}

KMCommandSender KMCommandSender::FromAction(const QAction& action, Kind kind) {
    // The id is the action's data; data that is absent or not a number gives 0.
    KMCommandSender sender = ForCommand(action.data().toInt(), kind);
    // The title without its Alt+letter marker: commands such as the sizes read their value from it.
    sender.title = KMMenuMnemonics::Plain(action.text()).toStdString();
    // A colour menu's kept item is triggered by the colour item chosen in its place.
    const int chosen = KMColorMenuMgr::ChosenColorCommand(action);
    // The chosen colour wins if it lies in the colour range, both ends included; otherwise the
    // action's own property decides.
    sender.colorCommand =
        chosen >= KVColorMenuMgr::kFirstColorCommand && chosen <= KVColorMenuMgr::kLastColorCommand
            ? chosen
            : ColorCommandOf(action);
    return sender;
}

std::int32_t KMCommandSender::ColorCommandOf(const QAction& action) {
    const QVariant value = action.property(kColorCommandProperty);
    // A property that was never set reads as an invalid QVariant.
    if (!value.isValid()) return 0;
    const int id = value.toInt();
    return id >= KVColorMenuMgr::kFirstColorCommand && id <= KVColorMenuMgr::kLastColorCommand ? id : 0;
}

std::int32_t KMCommandSender::ColorCommandOf(const KVCommandUIObject& item) {
    const QAction* action = nullptr;
    // Only these two implementations lead to a QAction; with another one the pointer stays null
    // and the answer is 0.
    if (const auto* menu = dynamic_cast<const KMMenuCommandUIObject*>(&item.GetImp()))
        action = menu->GetItem();
    else if (const auto* toolbar = dynamic_cast<const KMToolbarCommandUIObject*>(&item.GetImp()))
        action = toolbar->GetItem();
    return action ? ColorCommandOf(*action) : 0;
}
