#pragma once
// KVFilter: one character filter of a chart, and the set of filters a chart applies together.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>

// A value record held by shared pointer: a name, an index and a value that filters compare by,
// and an optional sub-filter that refines it (not compared). A filter made from a value alone
// has the empty name and index 0.
class KVFilter {
public:
    KVFilter() = default;
    KVFilter(std::string name, int index, std::string value, std::shared_ptr<KVFilter> subFilter);
    explicit KVFilter(std::string value);

    const std::string& GetName() const { return mName; }
    int GetIndex() const { return mIndex; }
    const std::string& GetValue() const { return mValue; }
    const std::shared_ptr<KVFilter>& GetSubFilter() const { return mSubFilter; }

    // Name, index and value equal byte for byte; the sub-filter is not compared.
    bool operator==(const KVFilter& other) const;
    // The standard string hash of name, ":", the index in decimal and ":". The value is left out,
    // which keeps equal filters' hashes equal.
    std::size_t Hash() const;

private:
    std::string mName;
    int mIndex = 0;
    std::string mValue;
    std::shared_ptr<KVFilter> mSubFilter;
};

// Hashing and equality of shared filters by the filters they point at (a null pointer equals
// only a null pointer).
struct KVFilterPtrHash {
    std::size_t operator()(const std::shared_ptr<KVFilter>& filter) const;
};
struct KVFilterPtrEqual {
    bool operator()(const std::shared_ptr<KVFilter>& a, const std::shared_ptr<KVFilter>& b) const;
};

// The filters a chart applies together; equal filters occur once.
using KVFilterSet = std::unordered_set<std::shared_ptr<KVFilter>, KVFilterPtrHash, KVFilterPtrEqual>;

// Two sets are equal when they hold the same number of filters and each filter of one has an
// equal filter in the other (the container's own == would compare the pointers).
bool KVFilterSetsEqual(const KVFilterSet& a, const KVFilterSet& b);
struct KVFilterSetEqual {
    bool operator()(const KVFilterSet& a, const KVFilterSet& b) const { return KVFilterSetsEqual(a, b); }
};

// The set with every filter named `filterName` whose value is `oldValue` (compared ignoring case,
// as trait names are) given the value `newValue`, its index and sub-filter kept; the other
// filters are shared with the given set. `renamed` tells whether any filter was given the new
// value.
KVFilterSet KVRenameFilterValues(const KVFilterSet& set, const std::string& filterName,
                                 const std::string& oldValue, const std::string& newValue, bool& renamed);
