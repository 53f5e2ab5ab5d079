#pragma once
// KMShowHideToolbarItem: the toolbar pop-up whose entries show or hide parts of the window.

#include "app/platform/Toolbar/KMDropDownToolbarItem.h"

// Its entries are validated one by one on every toolbar refresh against the responder that
// answers for the item's window (its focused widget or the nearest validating widget around
// it, else the application): an entry with tag 0 is always enabled, any other exactly when that
// responder enables it, so an entry nobody answers for is disabled. Nothing changes while the
// item stands in no window or a hidden one. Main thread only.
class KMShowHideToolbarItem : public KMDropDownToolbarItem {
    Q_OBJECT
public:
    explicit KMShowHideToolbarItem(QObject* parent = nullptr);
    KMShowHideToolbarItem(const QString& label, QObject* parent);
    void Validate() override;
};
