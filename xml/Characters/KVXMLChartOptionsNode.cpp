/*
 * Wraps the filter sets of one chart in "ChartOptions"; the caller's identifier is passed on to
 * the filter sets node in both directions.
 */
#include "xml/Characters/KVXMLChartOptionsNode.h"

#include "xml/Characters/KVXMLFilterSetsNode.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "ChartOptions";

}  // namespace

void KVXMLChartOptionsNode::Write(const std::string& chartIdentifier) {
    KVXMLNewNode node(mDocument, kElement);
    node.SetAttribute("Identifier", chartIdentifier);
    KVXMLFilterSetsNode(mDocument, mScript).Write(chartIdentifier);
}

void KVXMLChartOptionsNode::Read(const std::string& chartIdentifier) {
    KVXMLReadNode node(mDocument, kElement);
    // Returning here leaves the script's filter sets as they were.
    if (!node.Exists()) return;
    KVXMLFilterSetsNode(mDocument, mScript).Read(chartIdentifier);
}
