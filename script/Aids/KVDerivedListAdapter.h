#pragma once
// KVDerivedListAdapter: the base-type face of a vector of derived entries.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "script/Aids/KVBaseListAdapter.h"

// Adapts a vector of Derived (not owned) to KVBaseListAdapter<Base>. An inserted entry that is a
// Derived is copied; any other Base becomes a Derived made from it (Derived must be constructible
// from a Base: a KVCharacter made from a plain KVNameObject takes its name and no actor).
template <class Base, class Derived>
class KVDerivedListAdapter : public KVBaseListAdapter<Base> {
public:
    explicit KVDerivedListAdapter(std::vector<Derived>& entries) : mEntries(entries) {}

    // An index past the end appends.
    void Insert(std::size_t index, const Base& entry) override {
        const auto at = mEntries.begin() + static_cast<std::ptrdiff_t>(std::min(index, mEntries.size()));
        if (const auto* derived = dynamic_cast<const Derived*>(&entry)) {
            mEntries.insert(at, *derived);
        } else {
            mEntries.insert(at, Derived(entry));
        }
    }
    // An index past the end erases nothing.
    void Erase(std::size_t index) override {
        if (index < mEntries.size()) mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(index));
    }
    Base& At(std::size_t index) override { return mEntries.at(index); }
    Base& operator[](std::size_t index) override { return mEntries[index]; }
    std::size_t GetSize() const override { return mEntries.size(); }

private:
    std::vector<Derived>& mEntries;
};
