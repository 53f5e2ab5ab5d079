#pragma once
// KMValidatedToolbarItem: a toolbar item that validates its own controls (segments, pop-up
// entries) instead of being validated as one command item.

// The command validation calls Validate on every toolbar refresh for each such item of a watched
// toolbar; the item asks its validators through command UI objects. Main thread only.
class KMValidatedToolbarItem {
public:
    virtual ~KMValidatedToolbarItem() = default;
    virtual void Validate() = 0;

protected:
    KMValidatedToolbarItem() = default;
    KMValidatedToolbarItem(const KMValidatedToolbarItem&) = default;
    KMValidatedToolbarItem& operator=(const KMValidatedToolbarItem&) = default;
};
