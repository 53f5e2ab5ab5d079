/*
 * Keeps a pop-up button's title, check mark and width in step with the element at the script's
 * selection. Notifications only start a zero-interval timer whose timeout runs UpdatePopStatus,
 * while Validate sets the enabled state and runs it directly. UpdatePopStatus either moves the
 * check mark or has the delegate rebuild the menu and refits the width, then takes the title from
 * the entry with the element's name. The pop-up and the text-only form have separate menus and
 * delegates.
 */
#include "app/platform/Toolbar/KMChangeElementToolbarItem.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr const char* kFollowed[] = {KVFolioText::kSelectionChanged, KVScript::kElementChanged,
                                     KVScript::kElementsChanged};

}  // namespace

KMChangeElementToolbarItem::KMChangeElementToolbarItem(QObject* parent)
    : KMDropDownToolbarItem(QStringLiteral("Element"), parent) {
    mDelegate = new KMChangeElementMenuDelegate(*GetPopUpMenu());

    auto* form = new QAction(text(), this);
    auto* submenu = new QMenu;
    // setMenu does not take ownership and the submenu has no parent, so its end is tied to that of
    // the action. The form's delegate goes with the submenu.
    connect(form, &QObject::destroyed, submenu, &QObject::deleteLater);
    mFormDelegate = new KMChangeElementMenuDelegate(*submenu);
    form->setMenu(submenu);
    SetMenuFormRepresentation(form);

    // On the turn the toolbar's validation refreshes too, so that both repaint together.
    mUpdate.setSingleShot(true);
    mUpdate.setInterval(0);
    connect(&mUpdate, &QTimer::timeout, this, &KMChangeElementToolbarItem::UpdatePopStatus);

    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kFollowed) center.AddObserver(this, name);
}

// The center was given a pointer to this item, so the item must be taken out before it is
// destroyed.
KMChangeElementToolbarItem::~KMChangeElementToolbarItem() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

void KMChangeElementToolbarItem::Validate() {
    GetPopUpButton()->setEnabled(KMFormatMenuDelegate::CanChangeElement(CurrentValidator()));
    UpdatePopStatus();
}

void KMChangeElementToolbarItem::Notify(const KVNotification& notification) {
    // Notifications that arrive while the timer runs can be dropped: UpdatePopStatus reads the
    // state at the time it runs, so ten in one turn need only one update, which shows the last of
    // them.
    if (notification.GetName().empty() || mUpdate.isActive()) return;
    mUpdate.start();
}

KVSPDocument* KMChangeElementToolbarItem::GetWindowScript() const {
    return dynamic_cast<KVSPDocument*>(GetWindowDocument());
}

void KMChangeElementToolbarItem::UpdatePopStatus() {
    if (!IsInVisibleWindow()) return;
    QMenu& menu = *GetPopUpMenu();
    // An open menu is left as it is; it was built as it opened.
    if (menu.isVisible()) return;
    KVSPDocument* document = GetWindowScript();
    KVScript* script = document ? document->GetScript() : nullptr;
    KVSPText* text = document ? document->GetText() : nullptr;
    const KVElement* element = text ? text->GetElementAt(KVSelectionRangeSpec()) : nullptr;
    // The menu as the delegate builds it; while it lists the same names (typing moves the caret
    // far more often than the element list changes) only its check mark needs to move.
    const QList<QAction*> entries = menu.actions();
    const std::vector<KVElement>* elements = script ? &script->GetElements().GetElements() : nullptr;
    // The sizes are compared first, so that one index is valid in both lists below: eight entries
    // against nine elements go straight to the rebuild. Without an element at the selection the
    // menu is rebuilt too.
    bool same = element && elements && static_cast<std::size_t>(entries.size()) == elements->size();
    for (std::size_t index = 0; same && index < elements->size(); ++index)
        same =
            entries[static_cast<int>(index)]->text() == QString::fromStdString((*elements)[index].GetName());
    if (same) {
        const QString current = QString::fromStdString(element->GetName());
        for (QAction* entry : entries) entry->setChecked(entry->text() == current);
    } else {
        mDelegate->BuildElementsMenu(menu, document);
        FitTitles();
    }
    if (!script || !text) return;
    const std::string name =
        element ? element->GetName() : script->GetElements().GetDefaultElement().GetName();
    // mSelected changes only when an entry with the name is found, so a name missing from the menu
    // is looked for again on the next update.
    if (name == mSelected) return;
    const QString title = QString::fromStdString(name);
    // The actions are read again because a rebuild may have replaced those listed in entries.
    for (QAction* entry : menu.actions())
        if (entry->text() == title) {
            mSelected = name;
            GetPopUpButton()->setText(title);
            return;
        }
}

void KMChangeElementToolbarItem::FitTitles() {
    // Wide enough for every element's name, so that the items after it stay in place as the
    // caret moves.
    QToolButton& button = *GetPopUpButton();
    const QFontMetrics metrics = button.fontMetrics();
    int widest = 0;
    for (QAction* entry : GetPopUpMenu()->actions())
        widest = std::max(widest, metrics.horizontalAdvance(entry->text()));
    // What the button needs besides its text, measured with the current title. A size hint of 90
    // with a title 60 wide gives 30, so a widest name of 110 sets a minimum width of 140. A
    // negative difference counts as 0.
    const int chrome = button.sizeHint().width() - metrics.horizontalAdvance(button.text());
    button.setMinimumWidth(widest + std::max(chrome, 0));
}
