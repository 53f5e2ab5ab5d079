/*
 * Converts between the filter sets that a chart's manager holds and their XML elements. Write
 * takes the manager from the script, sorts the filters of each set and hands them to WriteFilter.
 * Read goes the other way in two phases: it collects the sets through ReadSet and ReadFilter,
 * then, with the cursor back on the chart's element, passes them to the manager. The methods share
 * one moving cursor, so each helper must leave it where it was called, or the sibling loops around
 * it would go astray.
 */
#include "xml/Characters/KVXMLFilterSetsNode.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <vector>

#include "Common/Strings/KVString.h"
#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"
#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// These names are the saved format, shared by the reading and the writing code: changing one makes
// elements saved earlier unreadable.
constexpr const char* kFilterSets = "FilterSets";
constexpr const char* kFilterSet = "FilterSet";
constexpr const char* kFilter = "Filter";
constexpr const char* kMatch = "Match";
constexpr const char* kDefault = "Default";
constexpr const char* kName = "Name";
constexpr const char* kIndex = "Index";
constexpr const char* kValue = "Value";

using SetManager = KVFilterSetManager<KVNavCharacterFilterSetHasher>;

// Name decides first, then index, then value, the index as a number: ("a", 2, "x") comes before
// ("a", 10, "b"). Both pointers are dereferenced, so Write drops null filters before it sorts.
bool FilterLess(const std::shared_ptr<KVFilter>& a, const std::shared_ptr<KVFilter>& b) {
    return std::forward_as_tuple(a->GetName(), a->GetIndex(), a->GetValue()) <
           std::forward_as_tuple(b->GetName(), b->GetIndex(), b->GetValue());
}

KVFilterSetManagerBase& ManagerOf(KVScript& script, const KVString& identifier) {
    if (KVFilterSetManagerBase* manager = script.GetFilterSetManager(identifier)) return *manager;
    std::shared_ptr<KVFilterSetManagerBase> made = std::make_shared<SetManager>();
    return *script.AddFilterSetManager(identifier, made);
}

// The filters of the "FilterSet" at the cursor.
KVFilterSet ReadSet(KVXML& document) {
    KVFilterSet set;
    // A failed move leaves the cursor on the set, so this return must not step to the parent.
    if (!document.MoveToFirstChild()) return set;
    do {
        // In a do-while, continue jumps to the condition, so a skipped text or comment still
        // advances to the next sibling.
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        const std::string name = document.GetNodeName();
        if (name == kFilter) {
            set.insert(KVXMLFilterSetsNode::ReadFilter(document));
        } else if (name == kMatch) {
            set.insert(std::make_shared<KVFilter>(document.GetText()));
        }
    } while (document.MoveToNextSibling());
    document.MoveToParent();
    return set;
}

}  // namespace

std::shared_ptr<KVFilter> KVXMLFilterSetsNode::ReadFilter(KVXML& document) {
    struct Level {
        std::string name;
        int index;
        std::string value;
    };
    // Down the chain of nested "Filter" elements without recursion, then the chain is built from
    // its innermost filter up.
    std::vector<Level> levels;
    std::shared_ptr<KVFilter> sub;
    for (;;) {
        // GetIntAttribute would answer -1 for a missing "Index"; a filter without one gets 0.
        const int index = document.HasAttribute(kIndex) ? document.GetIntAttribute(kIndex) : 0;
        levels.push_back({document.GetAttribute(kName), index, document.GetAttribute(kValue)});
        // A "Match" is one level too: the chain never grows past the limit.
        if (static_cast<int>(levels.size()) < kMaxFilterDepth) {
            if (document.MoveToChild(kFilter)) continue;
            if (document.MoveToChild(kMatch)) {
                sub = std::make_shared<KVFilter>(document.GetText());
                document.MoveToParent();
            }
        }
        break;
    }
    // For A holding B holding a "Match" x, levels is [A, B] and sub starts as x. The loop makes B
    // over x, steps up to A's element, then makes A over B without a step, so the cursor ends on
    // the element it came in on.
    for (std::size_t level = levels.size(); level-- > 0;) {
        sub = std::make_shared<KVFilter>(levels[level].name, levels[level].index, levels[level].value, sub);
        if (level > 0) document.MoveToParent();
    }
    return sub;
}

void KVXMLFilterSetsNode::WriteFilter(KVXML& document, const KVFilter& filter) {
    int entered = 0;
    for (const KVFilter* level = &filter; level; ++entered) {
        // A "Match" holds a value only: a last level with a name or an index stays a "Filter".
        if (!level->GetSubFilter() && level->GetName().empty() && level->GetIndex() == 0) {
            document.CreateChild(kMatch);
            document.AddText(level->GetValue());
            // The break skips the loop's own increment, so the "Match" is counted here; the way
            // back up needs one step per element entered.
            ++entered;
            break;
        }
        document.CreateChild(kFilter);
        document.SetAttribute(kName, level->GetName());
        document.SetIntAttribute(kIndex, level->GetIndex());
        document.SetAttribute(kValue, level->GetValue());
        // With a limit of 64, the level written while entered is 63 is the last one.
        level = entered + 1 < kMaxFilterDepth ? level->GetSubFilter().get() : nullptr;
    }
    for (; entered > 0; --entered) document.MoveToParent();
}

void KVXMLFilterSetsNode::Write(const std::string& chartIdentifier) {
    const KVFilterSetManagerBase* manager = mScript.GetFilterSetManager(KVString(chartIdentifier));
    if (!manager) return;
    const KVFilterSet* defaultSet = manager->GetDefaultFilterSet();
    KVXMLNewNode sets(mDocument, kFilterSets);
    for (const KVFilterSet& set : manager->GetFilterSets()) {
        KVXMLNewNode setNode(mDocument, kFilterSet);
        // The default is recognised by its contents, not by its address; without a default no set
        // is marked.
        if (defaultSet && KVFilterSetsEqual(set, *defaultSet))
            setNode.SetAttribute(kDefault, KVXMLUtils::FromBool(true));
        std::vector<std::shared_ptr<KVFilter>> filters;
        for (const std::shared_ptr<KVFilter>& filter : set)
            if (filter) filters.push_back(filter);
        std::sort(filters.begin(), filters.end(), FilterLess);
        for (const std::shared_ptr<KVFilter>& filter : filters) WriteFilter(mDocument, *filter);
    }
}

void KVXMLFilterSetsNode::Read(const std::string& chartIdentifier) {
    if (!mDocument.MoveToChild(kFilterSets)) return;
    std::deque<KVFilterSet> sets;
    bool defaultRead = false;
    {
        do {
            if (!mDocument.MoveToChild(kFilterSet)) continue;
            do {
                const bool isDefault = mDocument.GetAttribute(kDefault) == KVXMLUtils::FromBool(true);
                KVFilterSet set = ReadSet(mDocument);
                // Skipped before the flag is looked at, so an empty set marked as default does not
                // set defaultRead.
                if (set.empty()) continue;
                if (isDefault) {
                    // For A, B (default), C, D (default) the deque ends as D, B, A, C, and D
                    // becomes the default.
                    sets.push_front(std::move(set));
                    defaultRead = true;
                } else {
                    sets.push_back(std::move(set));
                }
            } while (mDocument.MoveToNextSiblingNamed(kFilterSet));
            mDocument.MoveToParent();
        } while (mDocument.MoveToNextSiblingNamed(kFilterSets));
        mDocument.MoveToParent();
    }
    KVFilterSetManagerBase& manager = ManagerOf(mScript, KVString(chartIdentifier));
    for (const KVFilterSet& set : sets) manager.AddFilterSet(set);
    // defaultRead implies a set pushed to the front, so front() exists and is a marked one.
    if (defaultRead) manager.SetDefaultFilterSet(sets.front());
}
