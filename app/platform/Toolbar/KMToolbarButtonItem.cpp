/*
 * Keeps a button and its menu form in step: both triggers end in Choose, and the enabled state
 * runs one way, from the button to the menu form.
 */
#include "app/platform/Toolbar/KMToolbarButtonItem.h"

#include <QVariant>

#include "platform/UI/KMToolbarCommandUIObject.h"

KMToolbarButtonItem::KMToolbarButtonItem(const QString& label, std::int32_t tag, QObject* parent)
    : QAction(label, parent) {
    setData(tag);
    // Disabled until a validator enables it.
    setEnabled(false);
    mMenuForm = new QAction(label, this);
    mMenuForm->setData(tag);
    connect(mMenuForm, &QAction::triggered, this, [this] { Choose(); });
    connect(this, &QAction::triggered, this, [this] { Choose(); });
    connect(this, &QAction::enabledChanged, mMenuForm, &QAction::setEnabled);
    // The button was disabled before the connection above existed, so the menu form must be
    // disabled separately.
    mMenuForm->setEnabled(false);
}

std::int32_t KMToolbarButtonItem::GetCommandID() const {
    bool unused = false;
    // Read through the command UI object and not from data(), so Choose sends the id after any
    // substitution made there.
    return KMToolbarCommandUIObject(const_cast<KMToolbarButtonItem*>(this), &unused).GetTag();
}

void KMToolbarButtonItem::Choose() {
    if (isEnabled() && mHandler)
        mHandler(KMCommandSender::ForCommand(GetCommandID(), KMCommandSender::Kind::kToolbarItem));
}
