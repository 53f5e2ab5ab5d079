/*
 * Shows a command's enabled state and on or off state on a toolbar action, by a check or by
 * swapping the image.
 */
#include "platform/UI/KMCommandToolbarItemImp.h"

#include <QAction>
#include <QIcon>
#include <QVariant>

KMCommandToolbarItemImp::KMCommandToolbarItemImp(QAction* action, QString imageName)
    : mAction(action), mImageName(std::move(imageName)) {}

void KMCommandToolbarItemImp::SetEnabled(bool enabled) {
    if (mAction) mAction->setEnabled(enabled);
}

void KMCommandToolbarItemImp::SetState(int state) {
    if (!mAction) return;
    if (mAction->isCheckable()) {
        mAction->setChecked(state != kStateOff);
        return;
    }
    if (mImageName.isEmpty()) return;
    // Only on takes the suffix, so "Bold" becomes "BoldSelected"; a mixed state keeps the plain
    // name here, though it counts as checked above.
    const QString image = state == kStateOn ? mImageName + kSelectedSuffix : mImageName;
    mAction->setProperty(kImageProperty, image);
    if (QIcon::hasThemeIcon(image)) mAction->setIcon(QIcon::fromTheme(image));
}

std::int32_t KMCommandToolbarItemImp::GetTag() const {
    return mAction ? mAction->data().toInt() : 0;
}
