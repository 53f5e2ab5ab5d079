#pragma once
// KVXMLFilterSetsNode: the saved filter sets of one chart of the script, as "FilterSets".

#include <memory>
#include <string>

#include "script/Characters/Filters/KVFilter.h"

class KVScript;
class KVXML;

// A "FilterSet" per set in the manager's order, "Default" "Yes" on the default one. A filter
// with a sub-filter is a "Filter" ("Index", "Name", "Value") holding its sub-filter; one without
// is a "Match" holding its value as text, unless it has a name or an index, which a "Match"
// cannot keep: that one is a "Filter" without children. The filters of a set are written in the order of
// their name, index and value, so that a set is always written alike. Nesting is read and written down to
// kMaxFilterDepth levels; deeper levels are left out. Made on the stack for one read or write; the cursor
// ends where it was.
class KVXMLFilterSetsNode {
public:
    static constexpr int kMaxFilterDepth = 64;

    // Neither is owned.
    KVXMLFilterSetsNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLFilterSetsNode(const KVXMLFilterSetsNode&) = delete;
    KVXMLFilterSetsNode& operator=(const KVXMLFilterSetsNode&) = delete;

    // Nothing when the script has no manager for the chart.
    void Write(const std::string& chartIdentifier);
    // Adds the sets of every "FilterSets" child to the chart's manager, made when the script has
    // none; without "FilterSets" nothing changes, so that a chart without sets is saved alike
    // however often it is opened and saved. Each set holds its "Filter" and "Match" children, equal filters
    // once; an empty set is dropped. Sets marked "Default" "Yes" come first, the later one before the
    // earlier, and the first of them becomes the manager's default.
    void Read(const std::string& chartIdentifier);

    // The filter whose element is at the cursor, and its sub-filters.
    static std::shared_ptr<KVFilter> ReadFilter(KVXML& document);
    // The filter's element as a child of the cursor.
    static void WriteFilter(KVXML& document, const KVFilter& filter);

private:
    KVXML& mDocument;
    KVScript& mScript;
};
