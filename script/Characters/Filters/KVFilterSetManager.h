#pragma once
// KVFilterSetManager: the filter-set store of a chart, looking its sets up by a set hash.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>

#include "script/Characters/Filters/KVFilterSetManagerBase.h"

// Hasher hashes a KVFilterSet; equal sets (KVFilterSetsEqual) must hash alike.
template <typename Hasher>
class KVFilterSetManager : public KVFilterSetManagerBase {
public:
    const FilterSets& GetFilterSets() const override { return mSets; }
    const KVFilterSet* GetDefaultFilterSet() const override { return mDefault; }

    const KVFilterSet* AddFilterSet(const KVFilterSet& set) override {
        if (const KVFilterSet* stored = FindFilterSet(set)) return stored;
        mSets.push_back(set);
        const KVFilterSet* stored = &mSets.back();
        mIndex.insert(stored);
        return stored;
    }

    const KVFilterSet* FindFilterSet(const KVFilterSet& set) const override {
        const auto found = mIndex.find(&set);
        return found == mIndex.end() ? nullptr : *found;
    }

    const KVFilterSet* Store(const KVFilterSet& set) override {
        const KVFilterSet* stored = FindFilterSet(set);
        if (!stored) {
            stored = AddFilterSet(set);
        } else {
            // An equal set hashes alike, so the index entry stays where it is.
            for (KVFilterSet& kept : mSets)
                if (&kept == stored) kept = set;
        }
        SetCurrentFilterSet(stored);
        return stored;
    }

    bool SetDefaultFilterSet(const KVFilterSet& set) override {
        const KVFilterSet* stored = FindFilterSet(set);
        if (!stored) return false;
        mDefault = stored;
        return true;
    }

    void RenameFilterValues(const std::string& filterName, const std::string& oldValue,
                            const std::string& newValue) override {
        FilterSets renamedSets;
        Index index;
        const KVFilterSet* current = nullptr;
        const KVFilterSet* byDefault = nullptr;
        for (const KVFilterSet& set : mSets) {
            bool renamed = false;
            KVFilterSet edited = KVRenameFilterValues(set, filterName, oldValue, newValue, renamed);
            KVFilterSet* kept = nullptr;
            if (const auto found = index.find(&edited); found != index.end()) {
                kept = const_cast<KVFilterSet*>(*found);
                // The set that was renamed is the one in use; a set that already had the new value
                // is left from a trait of that name deleted before.
                if (renamed) *kept = std::move(edited);
            } else {
                renamedSets.push_back(std::move(edited));
                kept = &renamedSets.back();
                index.insert(kept);
            }
            if (&set == GetCurrentFilterSet()) current = kept;
            if (&set == mDefault) byDefault = kept;
        }
        mSets = std::move(renamedSets);
        mIndex = std::move(index);
        mDefault = byDefault;
        SetCurrentFilterSet(current);
    }

private:
    struct SetHash {
        std::size_t operator()(const KVFilterSet* set) const { return Hasher{}(*set); }
    };
    struct SetEqual {
        bool operator()(const KVFilterSet* a, const KVFilterSet* b) const {
            return KVFilterSetsEqual(*a, *b);
        }
    };

    using Index = std::unordered_set<const KVFilterSet*, SetHash, SetEqual>;

    FilterSets mSets;
    Index mIndex;
    const KVFilterSet* mDefault = nullptr;
};
