#include "xml/Cursor/detail/KVTreeXMLNode.h"

#include <algorithm>

namespace {

auto AttributePlace(std::vector<KVTreeXMLNode::Attribute>& attributes, const std::string& name) {
    return std::lower_bound(
        attributes.begin(), attributes.end(), name,
        [](const KVTreeXMLNode::Attribute& a, const std::string& n) { return a.first < n; });
}

}  // namespace

const std::string* KVTreeXMLNode::FindAttribute(const std::string& attributeName) const {
    const auto place = std::lower_bound(attributes.begin(), attributes.end(), attributeName,
                                        [](const Attribute& a, const std::string& n) { return a.first < n; });
    if (place == attributes.end() || place->first != attributeName) return nullptr;
    return &place->second;
}

void KVTreeXMLNode::SetAttribute(const std::string& attributeName, std::string attributeValue) {
    // Attributes are mostly set in the order of their names: the end is the common place.
    if (attributes.empty() || attributes.back().first < attributeName) {
        attributes.emplace_back(attributeName, std::move(attributeValue));
        return;
    }
    const auto place = AttributePlace(attributes, attributeName);
    if (place != attributes.end() && place->first == attributeName) {
        place->second = std::move(attributeValue);
        return;
    }
    attributes.emplace(place, attributeName, std::move(attributeValue));
}

void KVTreeXMLNode::RemoveAttribute(const std::string& attributeName) {
    const auto place = AttributePlace(attributes, attributeName);
    if (place != attributes.end() && place->first == attributeName) attributes.erase(place);
}

void KVTreeXMLNode::Append(KVTreeXMLNode* child) {
    child->parent = this;
    child->previous = last;
    child->next = nullptr;
    if (last) {
        last->next = child;
    } else {
        first = child;
    }
    last = child;
}

void KVTreeXMLNode::Unlink() {
    if (!parent) return;
    if (previous) {
        previous->next = next;
    } else {
        parent->first = next;
    }
    if (next) {
        next->previous = previous;
    } else {
        parent->last = previous;
    }
    parent = nullptr;
    previous = nullptr;
    next = nullptr;
}

KVTreeXMLNode* KVTreeXMLArena::Make(int type, std::string name, std::string value) {
    KVTreeXMLNode& node = mNodes.emplace_back();
    node.type = type;
    node.name = std::move(name);
    node.value = std::move(value);
    return &node;
}
