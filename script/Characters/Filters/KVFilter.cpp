/*
 * Gives shared filters value semantics inside an unordered set: the hash and equality functors
 * look through the pointers, and the set comparison and the renaming rely on them. Filters are not
 * modified in place; renaming builds new ones and a new set.
 */
#include "script/Characters/Filters/KVFilter.h"

#include <functional>
#include <sstream>
#include <utility>

#include "Common/Strings/KVString.h"
#include "script/Characters/Filters/KVFilterHashText.h"

KVFilter::KVFilter(std::string name, int index, std::string value, std::shared_ptr<KVFilter> subFilter)
    : mName(std::move(name)), mIndex(index), mValue(std::move(value)), mSubFilter(std::move(subFilter)) {}

KVFilter::KVFilter(std::string value) : mValue(std::move(value)) {}

bool KVFilter::operator==(const KVFilter& other) const {
    return mName == other.mName && mIndex == other.mIndex && mValue == other.mValue;
}

std::size_t KVFilter::Hash() const {
    std::ostringstream text;
    // The name "Age" with index 1 gives "Age:1:". Filters differing only in value therefore
    // collide, and operator== tells them apart.
    text << mName << KVFilterHashText::Separator() << mIndex << KVFilterHashText::Separator();
    return std::hash<std::string>{}(text.str());
}

std::size_t KVFilterPtrHash::operator()(const std::shared_ptr<KVFilter>& filter) const {
    return filter ? filter->Hash() : 0;
}

bool KVFilterPtrEqual::operator()(const std::shared_ptr<KVFilter>& a,
                                  const std::shared_ptr<KVFilter>& b) const {
    // Two nulls are equal and a null differs from any filter; past this line both can be
    // dereferenced.
    if (!a || !b) return a == b;
    return *a == *b;
}

bool KVFilterSetsEqual(const KVFilterSet& a, const KVFilterSet& b) {
    if (a.size() != b.size()) return false;
    // One direction is enough: neither set holds equal filters twice, so with equal sizes a full
    // match leaves nothing over in b.
    for (const std::shared_ptr<KVFilter>& filter : a)
        if (!b.contains(filter)) return false;
    return true;
}

KVFilterSet KVRenameFilterValues(const KVFilterSet& set, const std::string& filterName,
                                 const std::string& oldValue, const std::string& newValue, bool& renamed) {
    renamed = false;
    KVFilterSet result;
    for (const std::shared_ptr<KVFilter>& filter : set) {
        if (filter && filter->GetName() == filterName &&
            KVString(filter->GetValue()).EqualsNoCase(KVString(oldValue))) {
            // A fresh filter is made because the old one is still shared with the given set. If
            // the result already holds an equal filter, the insertion is dropped: renaming "Red"
            // to "Blue" beside a "Blue" of the same name and index leaves one filter, and
            // iteration order decides whose sub-filter stays.
            result.insert(std::make_shared<KVFilter>(filter->GetName(), filter->GetIndex(), newValue,
                                                     filter->GetSubFilter()));
            renamed = true;
        } else {
            // Null entries come here too and are kept.
            result.insert(filter);
        }
    }
    return result;
}
