/*
 * Passes a validation's answers on to a menu action, apart from the enabled state, which goes to
 * the caller. The action is held by a QPointer, so each access to it is preceded by a null check.
 */
#include "platform/UI/KMMenuCommandUIObject.h"

#include <QAction>
#include <QVariant>

#include "Common/Strings/KVString.h"
#include "platform/UI/KMMenuMnemonics.h"

KMMenuCommandUIObject::KMMenuCommandUIObject(QAction* item, bool* result) : mItem(item), mResult(result) {}

void KMMenuCommandUIObject::SetTitle(const std::string& title) {
    if (!mItem) return;
    // The item keeps its Alt+letter key.
    KMMenuMnemonics::SetTitle(*mItem, QString::fromStdString(KVString(title).RemoveAmpersands().StdString()));
}

std::string KMMenuCommandUIObject::GetTitle() const {
    return mItem ? KMMenuMnemonics::Plain(mItem->text()).toStdString() : std::string();
}

// Needs no action, so the answer reaches the caller even when the action was deleted.
void KMMenuCommandUIObject::SetEnabled(bool enabled) {
    *mResult = enabled;
}

void KMMenuCommandUIObject::SetState(int state) {
    if (!mItem) return;
    // QAction ignores setChecked(true) unless it is checkable, so this comes first. Switching off
    // leaves the action checkable.
    if (state != kStateOff) mItem->setCheckable(true);
    mItem->setChecked(state != kStateOff);
    // The action itself knows only checked or unchecked; the property keeps the exact number for
    // GetState.
    mItem->setProperty(kStateProperty, state);
}

void KMMenuCommandUIObject::SetMarked(bool checked) {
    SetState(checked ? kStateOn : kStateOff);
}

std::int32_t KMMenuCommandUIObject::GetTag() const {
    return mItem ? mItem->data().toInt() : 0;
}

int KMMenuCommandUIObject::GetState(const QAction& action) {
    const QVariant state = action.property(kStateProperty);
    return state.isValid() ? state.toInt() : kStateOff;
}

QAction* KMMenuCommandUIObject::GetItem() const {
    return mItem;
}
