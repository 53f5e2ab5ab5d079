/*
 * Keeps a status-bar control's current owner in a dynamic property on the control itself, so a
 * provider can tell whether its set-up is still in place. The default answers release both
 * placards, show the two buttons and hide the status text.
 */
#include "app/platform/Views/KMStatusBarDelegate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kPlacardOwner = "KMPlacardOwner";

}  // namespace

bool KMStatusBarDelegate::TakeOver(QWidget& control, QObject& owner) {
    // The QPointer reads null once its owner is destroyed, so a new owner at the same address
    // isn't mistaken for the old one.
    const QPointer<QObject> current = control.property(kPlacardOwner).value<QPointer<QObject>>();
    if (current == &owner) return false;
    control.setProperty(kPlacardOwner, QVariant::fromValue(QPointer<QObject>(&owner)));
    control.show();
    control.setEnabled(true);
    return true;
}

void KMStatusBarDelegate::Release(QAbstractButton& button) {
    button.hide();
    QObject::disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
    // An invalid QVariant removes the property, so the next TakeOver returns true even for the
    // same owner, whose clicks were just disconnected.
    button.setProperty(kPlacardOwner, QVariant());
}

void KMStatusBarDelegate::UpdateScenePlacard(QAbstractButton& button) {
    Release(button);
}

void KMStatusBarDelegate::UpdatePagePlacard(QAbstractButton& button) {
    Release(button);
}

void KMStatusBarDelegate::UpdateDictationButton(QAbstractButton& button) {
    button.show();
}

void KMStatusBarDelegate::UpdateNightModeButton(QAbstractButton& button) {
    button.show();
}

void KMStatusBarDelegate::UpdateStatusText(QLabel& text) {
    text.hide();
}
