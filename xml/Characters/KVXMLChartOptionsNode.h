#pragma once
// KVXMLChartOptionsNode: one chart of the script and its filter sets, as "ChartOptions".

#include <string>

class KVScript;
class KVXML;

// "ChartOptions" with the chart's "Identifier" and its "FilterSets" (KVXMLFilterSetsNode). Made
// on the stack for one read or write; the cursor ends where it was.
class KVXMLChartOptionsNode {
public:
    // Neither is owned.
    KVXMLChartOptionsNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLChartOptionsNode(const KVXMLChartOptionsNode&) = delete;
    KVXMLChartOptionsNode& operator=(const KVXMLChartOptionsNode&) = delete;

    void Write(const std::string& chartIdentifier);
    // The filter sets of the first "ChartOptions" child go to the chart the caller names (the
    // element's own "Identifier" is not consulted); nothing without the element.
    void Read(const std::string& chartIdentifier);

private:
    KVXML& mDocument;
    KVScript& mScript;
};
