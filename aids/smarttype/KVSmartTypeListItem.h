#pragma once
// KVSmartTypeListItem: one row of the SmartType pop-up list.

#include <string>

#include "Common/Core/KVNameObject.h"

// A row's name and its shortcut character (0 for none; the element choice gives each element
// one, shown before the name as "[X] Name").
class KVSmartTypeListItem : public KVNameObject {
public:
    explicit KVSmartTypeListItem(std::string name = {}, char shortcut = 0)
        : KVNameObject(std::move(name)), mShortcut(shortcut) {}

    char GetShortcut() const { return mShortcut; }
    // The text the row shows.
    std::string GetDisplayText() const {
        return mShortcut ? std::string("[") + mShortcut + "] " + GetName() : GetName();
    }
    bool SameRow(const KVSmartTypeListItem& other) const {
        return GetName() == other.GetName() && mShortcut == other.mShortcut;
    }

private:
    char mShortcut;
};
