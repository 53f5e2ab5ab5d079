#include "app/platform/Toolbar/KMChangeElementToolbarItem.h"

#include <QMenu>
#include <QToolButton>

#include "app/platform/Menus/KMMenuDelegates.h"

KMChangeElementToolbarItem::KMChangeElementToolbarItem(QObject* parent)
    : KMDropDownToolbarItem(QStringLiteral("Element"), parent) {
    mDelegate = new KMChangeElementMenuDelegate(*GetPopUpMenu());
}

void KMChangeElementToolbarItem::Validate() {
    GetPopUpButton()->setEnabled(KMFormatMenuDelegate::CanChangeElement(CurrentValidator()));
}
