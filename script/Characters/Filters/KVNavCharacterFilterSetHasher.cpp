/*
 * Reduces a filter set to one number by hashing each filter, then the text their hashes form.
 */
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "script/Characters/Filters/KVFilterHashText.h"

std::size_t KVNavCharacterFilterSetHasher::operator()(const KVFilterSet& set) const {
    std::vector<std::size_t> hashes;
    hashes.reserve(set.size());
    for (const std::shared_ptr<KVFilter>& filter : set) hashes.push_back(KVFilterPtrHash{}(filter));
    std::sort(hashes.begin(), hashes.end());
    std::ostringstream text;
    // Without the separator, hashes 1 and 123 would give the same text as 11 and 23.
    for (std::size_t hash : hashes) text << hash << KVFilterHashText::Separator();
    return std::hash<std::string>{}(text.str());
}
