/*
 * Fills Qt combo boxes and menus with colour entries and reads the chosen colour back from the
 * command id attached to each entry. In a rebuilt menu the new items stand in for the old first
 * and last actions: a choice is recorded on the kept action, whose signal is then emitted, so
 * receivers connected earlier still hear it. The custom colour panel is run from here as well.
 */
#include "app/platform/Colors/KMColorMenuMgr.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QVariant>

#include "app/platform/Colors/KMColorPanel.h"
#include "app/platform/Colors/KMContextMenuItem.h"
#include "platform/Graphics/KMColorPill.h"

namespace {

// On a rebuilt item: the kept action it triggers.
constexpr const char* kForwardProperty = "kmColorForward";
// On a kept action: the colour command of the item that triggered it last.
constexpr const char* kChosenProperty = "kmChosenColorCommand";

QString TitleOf(const KVColor& color) {
    return QString::fromStdString(KVColor::GetColorName(color));
}

// The action whose receivers an item's choice reaches: a rebuilt item's kept action, else the item.
QAction* ActionBehind(QAction* item) {
    if (auto* kept = item->property(kForwardProperty).value<QAction*>()) return kept;
    return item;
}

QAction* AddColorItem(QMenu& menu, const QString& title, const KVColor& pill, int colorCommand,
                      const QVariant& tag, QAction* kept) {
    QAction* item = menu.addAction(KMColorPill::MakeIcon(pill), title);
    item->setShortcut(QKeySequence());
    item->setVisible(true);
    item->setEnabled(true);
    item->setData(tag);
    item->setProperty(KMColorMenuMgr::kColorCommandProperty, colorCommand);
    item->setProperty(kForwardProperty, QVariant::fromValue(kept));
    // The kept action may be destroyed before the item; the guarded pointer then turns null and a
    // choice does nothing.
    const QPointer<QAction> target(kept);
    QObject::connect(item, &QAction::triggered, item, [target, colorCommand](bool checked) {
        if (!target) return;
        // Set before the signal goes out, because receivers ask ChosenColorCommand while they
        // handle it.
        target->setProperty(kChosenProperty, colorCommand);
        // Emitting the signal directly, not calling trigger(), reaches the receivers even if the
        // kept action is disabled.
        emit target->triggered(checked);
    });
    return item;
}

}  // namespace

bool KMColorMenuMgr::ChooseCustomColor(const KVColor& current, KVColor& chosen) {
    return RunCustomColorPanel(current, chosen);
}

std::shared_ptr<KVContextMenuItem> KMColorMenuMgr::MakeMenuItem(const std::string& title, int commandID,
                                                                bool checked) {
    auto item = std::make_shared<KMContextMenuItem>(title, commandID, true, checked);
    item->extra2 = GetColorName(commandID);
    return item;
}

bool KMColorMenuMgr::RunCustomColorPanel(const KVColor& current, KVColor& chosen) {
    const std::unique_ptr<KMColorPanel> panel = KMColorPanel::Make();
    if (!panel) return false;
    // The panel writes to a copy, so the caller's colour changes only after an accepted choice.
    KVColor picked = current;
    if (!panel->Run(current, picked)) return false;
    chosen = picked;
    return true;
}

void KMColorMenuMgr::FillPopUpButton(QComboBox& button, const ColorList* list) {
    button.clear();
    for (const KVColor& color : list ? *list : GetMenuColors()) {
        button.addItem(KMColorPill::MakeIcon(color), TitleOf(color), GetCommandForColor(color));
        // The text form lets ColorOfEntry restore a colour that has no command id of its own.
        button.setItemData(button.count() - 1, QString::fromStdString(color.ToHexString()), kColorTextRole);
    }
    button.addItem(KMColorPill::MakeIcon(KVColor::None), QString::fromLatin1(kCustomTitle),
                   kCustomColorCommand);
}

KVColor KMColorMenuMgr::ColorOfEntry(const QComboBox& button, int index) {
    if (index < 0 || index >= button.count()) return KVColor::Unset;
    bool ok = false;
    const int command = button.itemData(index).toInt(&ok);
    // An entry without a number as data fails here, as does 1442. An id from 1424 to 1436 gives
    // its named colour, and -1 goes on to the text form.
    if (!ok || command == kCustomColorCommand) return KVColor::Unset;
    if (IsColorCommand(command)) return GetColorForCommand(command);
    return KVColor::FromHexString(button.itemData(index, kColorTextRole).toString().toStdString());
}

void KMColorMenuMgr::RebuildColorMenu(QMenu& menu, const ColorList* list) {
    const QList<QAction*> old = menu.actions();
    // Without an old item there is no action for the new ones to trigger.
    if (old.isEmpty()) return;
    // In a menu of one item, first and last are the same action, and it then serves the colours
    // and "Custom..." alike.
    QAction* first = ActionBehind(old.front());
    QAction* last = ActionBehind(old.back());
    // The tags are copied now because the loop below may delete the items holding them.
    const QVariant firstTag = old.front()->data();
    const QVariant lastTag = old.back()->data();
    for (QAction* action : old) {
        menu.removeAction(action);
        if (action == first || action == last) {
            // Kept for as long as the menu, so the new items can reach their receivers.
            if (!action->parent()) action->setParent(&menu);
        } else if (action->parent() == &menu && action->associatedObjects().isEmpty()) {
            delete action;
        }
    }
    // Rebuilding a menu of A, B and C with two colours gives two items that trigger A and a
    // "Custom..." that triggers C.
    for (const KVColor& color : list ? *list : GetMenuColors())
        AddColorItem(menu, TitleOf(color), color, GetCommandForColor(color), firstTag, first);
    AddColorItem(menu, QString::fromLatin1(kCustomTitle), KVColor::None, kCustomColorCommand, lastTag, last);
}

int KMColorMenuMgr::ColorCommandOf(const QAction& action) {
    bool ok = false;
    const int command = action.property(kColorCommandProperty).toInt(&ok);
    // A colour outside the named ones carries -1 itself, so -1 does not prove that the action is
    // no colour item.
    return ok ? command : -1;
}

int KMColorMenuMgr::ChosenColorCommand(const QAction& keptAction) {
    bool ok = false;
    // The record stays until the next choice, so it is meaningful mainly while the triggered
    // signal is being handled.
    const int command = keptAction.property(kChosenProperty).toInt(&ok);
    return ok ? command : -1;
}

std::unique_ptr<KVColorMenuMgr> KMColorMenuMgrFactory::CreateColorMenuMgr() {
    return std::make_unique<KMColorMenuMgr>();
}

void KMColorMenuMgrFactory::Install() {
    KVColorMenuMgrFactory::SetCreator([] { return std::make_unique<KMColorMenuMgrFactory>(); });
}
