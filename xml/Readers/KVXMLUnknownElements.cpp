/*
 * Carries elements outside a known list from reading to writing as saved XML strings. Collect
 * saves them from the cursor's children, and Append parses each string again to copy its element
 * into the document.
 */
#include "xml/Readers/KVXMLUnknownElements.h"

#include <algorithm>
#include <memory>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

bool IsKnown(std::initializer_list<std::string_view> known, const std::string& name) {
    return std::find(known.begin(), known.end(), name) != known.end();
}

// Whether an element below the copy's root is a known one.
bool HoldsKnown(KVXML& copy, std::initializer_list<std::string_view> known) {
    // The walk steps off the root before its first test, so the root's own name is not checked.
    copy.SetCurrentNode(copy.GetRootNode());
    while (copy.MoveToNextNode())
        if (copy.GetNodeType() == KVXML::kElementNode && IsKnown(known, copy.GetNodeName())) return true;
    return false;
}

}  // namespace

namespace KVXMLUnknownElements {

std::vector<std::string> Collect(KVXML& document, std::initializer_list<std::string_view> known,
                                 NestedKnown nested) {
    std::vector<std::string> elements;
    if (!document.MoveToFirstChild()) return elements;
    do {
        if (document.GetNodeType() != KVXML::kElementNode || IsKnown(known, document.GetNodeName())) continue;
        const std::unique_ptr<KVXML> copy = document.CopyCurrentNode();
        // With kRead the caller reads known elements at any depth, so keeping their wrapper too
        // would write that content twice.
        if (nested == NestedKnown::kRead && HoldsKnown(*copy, known)) continue;
        elements.push_back(copy->SaveToString());
    } while (document.MoveToNextSibling());
    document.MoveToParent();
    return elements;
}

void Append(KVXML& document, const std::vector<std::string>& elements) {
    for (const std::string& text : elements) {
        const std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
        if (!copy->LoadText(text) || !copy->MoveToFirstChild()) continue;
        // Passes over nodes such as comments before the element; the test below is needed because
        // the loop also ends when siblings run out.
        while (copy->GetNodeType() != KVXML::kElementNode)
            if (!copy->MoveToNextSibling()) break;
        if (copy->GetNodeType() == KVXML::kElementNode) document.AppendCopyOf(*copy);
    }
}

}  // namespace KVXMLUnknownElements
