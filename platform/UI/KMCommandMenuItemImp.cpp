/*
 * Carries a command's title, enabled state and check state to a menu action; once the guarded
 * pointer has gone null, setters do nothing and getters answer an empty title or tag 0.
 */
#include "platform/UI/KMCommandMenuItemImp.h"

#include <QAction>
#include <QVariant>

KMCommandMenuItemImp::KMCommandMenuItemImp(QAction* action) : mAction(action) {}

void KMCommandMenuItemImp::SetTitle(const std::string& title) {
    if (mAction) mAction->setText(QString::fromStdString(title));
}

std::string KMCommandMenuItemImp::GetTitle() const {
    return mAction ? mAction->text().toStdString() : std::string();
}

void KMCommandMenuItemImp::SetEnabled(bool enabled) {
    if (mAction) mAction->setEnabled(enabled);
}

void KMCommandMenuItemImp::SetState(int state) {
    if (!mAction) return;
    // An action shows a check only when checkable, so this comes first; turning the state off
    // never makes a plain item checkable.
    if (state != kStateOff) mAction->setCheckable(true);
    mAction->setChecked(state != kStateOff);
    mAction->setProperty(kStateProperty, state);
}

void KMCommandMenuItemImp::SetMarked(bool marked) {
    SetState(marked ? kStateOn : kStateOff);
}

std::int32_t KMCommandMenuItemImp::GetTag() const {
    return mAction ? mAction->data().toInt() : 0;
}

int KMCommandMenuItemImp::GetState(const QAction& action) {
    const QVariant state = action.property(kStateProperty);
    return state.isValid() ? state.toInt() : kStateOff;
}
