#include "xml/Nodes/KVXMLTargetScriptLengthNode.h"

#include <string>

#include "script/Script/KVScript.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "TargetScriptLength";

}  // namespace

void KVXMLTargetScriptLengthNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    node.AddText(std::to_string(mScript.GetTargetScriptLength()));
}

void KVXMLTargetScriptLengthNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists() || node.GetText().empty()) return;
    const int pages = node.GetTextAsInt();
    // A length the writer could not have set is damaged: the script keeps its own.
    if (pages >= 0 && pages <= KVScript::kMaximumTargetScriptLength) mScript.SetTargetScriptLength(pages);
}
