#include "Common/Fonts/KVFontTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Strings/KVString.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kFontTableFamilyListerSeam[] = "Common.KVFontTable.FamilyLister";
using ListerSlot = KVSeamSlot<KVFontTable::FamilyLister, kFontTableFamilyListerSeam>;

std::string UpperCased(const std::string& name) {
    KVString text(name);
    text.ToUpper();
    return text.StdString();
}

// Bytewise over the shorter length; a prefix sorts first.
int CompareBytes(const std::string& a, const std::string& b) {
    // "ARIAL" against "ARIAL BLACK" compares 5 bytes, finds them equal, and the lengths 5 and 11
    // then give -1. Bytes compare as unsigned values, so non-ASCII UTF-8 letters sort after ASCII
    // ones.
    const std::size_t common = std::min(a.size(), b.size());
    const int result = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (result != 0) return result < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> ListInstalledFamilies() {
    std::vector<std::string> families;
    ListerSlot::Get()(families);
    return families;
}

}  // namespace

KVFontTable::KVFontTable(const std::vector<std::string>& families)
    : KVFontTable(families, Listing::kInstalled) {}

KVFontTable::KVFontTable(const std::vector<std::string>& families, Listing listing)
    : mListsInstalled(listing == Listing::kInstalled) {
    // Upper-case each name once, then sort positions stably by the upper-cased keys.
    std::vector<std::string> keys;
    keys.reserve(families.size());
    for (const std::string& name : families) keys.push_back(UpperCased(name));
    // Positions are sorted instead of names so that keys and families stay aligned; names whose
    // keys are equal keep the order they were given in.
    std::vector<std::size_t> order(families.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return CompareBytes(keys[a], keys[b]) < 0; });
    mFamilies.reserve(families.size());
    for (std::size_t position : order) {
        // emplace leaves an existing key alone, so a duplicate keeps its first position: "b", "A",
        // "b" sorts to "A", "b", "b", and "b" maps to 1.
        mFirstIndex.emplace(families[position], static_cast<int>(mFamilies.size()));
        mFamilies.push_back(Entry{families[position]});
    }
}

KVFontTable& KVFontTable::GetInstance() {
    static std::unique_ptr<KVFontTable> installed;
    if (!installed && ListerSlot::Get()) installed = std::make_unique<KVFontTable>(ListInstalledFamilies());
    if (installed) return *installed;
    // Kept apart from the real table so that an early call does not use up the single build. A
    // reference obtained this early goes on naming the empty table, so callers should ask again.
    static KVFontTable unlisted({}, Listing::kUnlisted);
    return unlisted;
}

void KVFontTable::SetFamilyLister(FamilyLister lister) {
    ListerSlot::Get() = std::move(lister);
}

int KVFontTable::IndexOf(const std::string& name) const {
    auto it = mFirstIndex.find(name);
    return it == mFirstIndex.end() ? -1 : it->second;
}

const KVFontTable::Entry* KVFontTable::GetItem(int position) const {
    if (position < 0 || position >= GetCount()) return nullptr;
    return &mFamilies[static_cast<std::size_t>(position)];
}

int KVFontTable::CompareNames(const std::string& a, const std::string& b) {
    return CompareBytes(UpperCased(a), UpperCased(b));
}
