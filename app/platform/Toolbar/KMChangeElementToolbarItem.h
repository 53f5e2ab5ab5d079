#pragma once
// KMChangeElementToolbarItem: the toolbar's pop-up of the front script's elements.

#include "app/platform/Toolbar/KMDropDownToolbarItem.h"

class KMChangeElementMenuDelegate;

// Its menu is the element submenu of the Format menu in another place: rebuilt each time it is
// about to show, the current element checked (KMChangeElementMenuDelegate). The pop-up is enabled
// by the Format menu's rule for the change-element command (KMFormatMenuDelegate::CanChangeElement)
// against the window's validators.
class KMChangeElementToolbarItem : public KMDropDownToolbarItem {
    Q_OBJECT
public:
    explicit KMChangeElementToolbarItem(QObject* parent = nullptr);
    KMChangeElementMenuDelegate& GetMenuDelegate() const { return *mDelegate; }
    void Validate() override;

private:
    KMChangeElementMenuDelegate* mDelegate;  // child of the pop-up's menu
};
