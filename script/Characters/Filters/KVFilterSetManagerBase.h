#pragma once
// KVFilterSetManagerBase: the saved filter sets of one chart, as the script keeps them.

#include <deque>
#include <string>

#include "script/Characters/Filters/KVFilter.h"

// The sets in the order they were added, at most one of them the default, and the set the chart
// applies now (none after construction). The sets stay where they are while others are added,
// so the pointers the manager answers stay valid as long as the manager. The store itself is
// KVFilterSetManager, made for the hash its chart's sets are looked up by.
class KVFilterSetManagerBase {
public:
    using FilterSets = std::deque<KVFilterSet>;

    KVFilterSetManagerBase() = default;
    KVFilterSetManagerBase(const KVFilterSetManagerBase&) = delete;
    KVFilterSetManagerBase& operator=(const KVFilterSetManagerBase&) = delete;
    virtual ~KVFilterSetManagerBase() = default;

    // Null until a set is made current.
    const KVFilterSet* GetCurrentFilterSet() const { return mCurrentFilterSet; }

    virtual const FilterSets& GetFilterSets() const = 0;
    // The default set; null when there is none.
    virtual const KVFilterSet* GetDefaultFilterSet() const = 0;
    // Adds the set after the others, unless an equal set is there already; answers the stored
    // set (the earlier one when there was one).
    virtual const KVFilterSet* AddFilterSet(const KVFilterSet& set) = 0;
    // The stored set equal to the given one; null when none.
    virtual const KVFilterSet* FindFilterSet(const KVFilterSet& set) const = 0;
    // The stored set equal to the given one becomes the default; false (nothing changes) when
    // no stored set equals it.
    virtual bool SetDefaultFilterSet(const KVFilterSet& set) = 0;
    // Stores a copy of the set in place of a stored set equal to it (added after the others when
    // there is none) and makes it current; answers the stored set.
    virtual const KVFilterSet* Store(const KVFilterSet& set) = 0;
    // Gives every filter named `filterName` whose value is `oldValue` (ignoring case) the value
    // `newValue` in all stored sets, so that the sets of a renamed trait go on matching. A renamed
    // set takes the place of a stored set it now equals; the current and the default set follow
    // their sets. The sets may move: pointers answered before do not stay valid.
    virtual void RenameFilterValues(const std::string& filterName, const std::string& oldValue,
                                    const std::string& newValue) = 0;

protected:
    // The set must be one of the manager's own, or null.
    void SetCurrentFilterSet(const KVFilterSet* set) { mCurrentFilterSet = set; }

private:
    const KVFilterSet* mCurrentFilterSet = nullptr;
};
