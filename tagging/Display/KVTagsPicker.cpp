/*
 * Builds the lists of text and category pairs that the pickers show, reading the display manager
 * and changing nothing in it. Tag entries take two passes over the same list, because a name's
 * first holder can be told apart only once a later duplicate has been seen. Entries borrow their
 * category pointers and do not own them.
 */
#include "tagging/Display/KVTagsPicker.h"

#include <set>

#include "Common/Strings/KVString.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace KVTagsPicker {

namespace {

constexpr int kAllTags = 0;

// Key for comparing names only; the entry's text keeps its own case.
std::string Folded(const std::string& name) {
    KVString folded(name);
    folded.ToUpper();
    return folded.StdString();
}

}  // namespace

std::vector<Entry> TagEntries(const KVTagDisplayMgr& displayMgr) {
    std::vector<Entry> entries;
    const KVTagManager* manager = displayMgr.GetTagManager();
    if (!manager) return entries;
    std::set<std::string> seen;
    std::set<std::string> repeated;
    for (int i = 0; i < displayMgr.GetTagListSize(kAllTags); ++i) {
        const std::string folded = Folded(displayMgr.GetTagAt(i, kAllTags)->GetName());
        // A failed insert means the name was met before: "Prop" then "PROP" leaves "PROP" in both
        // sets.
        if (!seen.insert(folded).second) repeated.insert(folded);
    }
    for (int i = 0; i < displayMgr.GetTagListSize(kAllTags); ++i) {
        const KVTagDefinition* tag = displayMgr.GetTagAt(i, kAllTags);
        const KVTagCategory* category = manager->FindCategory(tag->GetCategoryId());
        std::string text = tag->GetName();
        // A repeated name without a category stays bare.
        if (repeated.count(Folded(text)) && category) text += " : " + category->GetName();
        entries.push_back({std::move(text), category});
    }
    return entries;
}

std::vector<Entry> CategoryEntries(const KVTagDisplayMgr& displayMgr) {
    std::vector<Entry> entries;
    // Null categories are skipped, so an entry's index can be lower than its display index.
    for (int i = 0; i < displayMgr.GetCategoryCount(); ++i)
        if (const KVTagCategory* category = displayMgr.GetCategoryAt(i))
            entries.push_back({category->GetName(), category});
    return entries;
}

}  // namespace KVTagsPicker
