/*
 * Holds the checks and link upkeep that keep a document tree consistent while it is built and
 * edited. Name and text tests work on UTF-8 bytes through small predicates and compile-time
 * tables. The arena makes nodes unattached, Append and Unlink then tie them into or out of a
 * doubly linked child list, and attributes sit in a vector whose order is kept. Links are raw
 * pointers that own nothing, so a node must not be used once its arena is cleared.
 */
#include "xml/Cursor/detail/KVTreeXMLNode.h"

#include <algorithm>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVByteScan.h"
#include "xml/Cursor/KVXML.h"

namespace {

constexpr std::size_t kUsualAttributeCount = 6;

// Bytes from 0x80 up pass undecoded, so both bytes of a two-byte letter (0xC3 0xA9) are accepted
// here and in later positions.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

}  // namespace

bool IsTreeXMLName(const char* name) {
    return name && IsTreeXMLName(std::string_view(name));
}

bool IsTreeXMLName(std::string_view name) {
    // Digits, '-' and '.' are refused only in first place: "a-1" is a name, "1a" is not.
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!IsNameStart(u) && !(u >= '0' && u <= '9') && u != '-' && u != '.') return false;
    }
    return true;
}

// The code and text of the DOM's exception, which callers have always received.
void CheckTreeXMLName(const std::string& name) {
    constexpr int kInvalidCharacterError = 5;
    if (!IsTreeXMLName(name.c_str()))
        throw KVException("XML document error: An invalid or illegal XML character is specified",
                          kInvalidCharacterError);
}

namespace {

// The bytes of plain text: printable ASCII, tab, line feed and carriage return.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x7F; ++c) plain[c] = true;
        plain[static_cast<unsigned char>('\t')] = plain[static_cast<unsigned char>('\n')] =
            plain[static_cast<unsigned char>('\r')] = true;
    }
};

constexpr PlainBytes kPlainBytes;

// The plain bytes an attribute value prints as they are.
struct PlainAttributeBytes {
    bool plain[256] = {};
    constexpr PlainAttributeBytes() {
        // '>' stays plain because the writer leaves it unescaped in attribute values; tab, line
        // feed and carriage return lie below 0x20 and so stay false.
        for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '&' && c != '<' && c != '"';
    }
};

constexpr PlainAttributeBytes kPlainAttributeBytes;

}  // namespace

bool IsPlainTreeXMLText(std::string_view text) {
    const auto notPlain = [](unsigned char c) { return !kPlainBytes.plain[c]; };
    // The scan answers the text's size when no byte is flagged.
    return KVByteScan::FindFlagged(text, 0, notPlain, &KVByteScan::MayHoldUnprintable) == text.size();
}

bool IsPlainTreeXMLAttributeValue(const std::string& text) {
    for (const char c : text)
        if (!kPlainAttributeBytes.plain[static_cast<unsigned char>(c)]) return false;
    return true;
}

// An element holds a few attributes: looking them up in turn is as quick as any index.
const std::string* KVTreeXMLNode::FindAttribute(const std::string& attributeName) const {
    // The pointer returned leads into the vector: adding or removing an attribute can invalidate
    // it.
    for (const Attribute& attribute : attributes)
        if (attribute.first == attributeName) return &attribute.second;
    return nullptr;
}

// A value set again keeps the attribute's place.
void KVTreeXMLNode::SetAttribute(const std::string& attributeName, std::string attributeValue) {
    for (Attribute& attribute : attributes) {
        if (attribute.first != attributeName) continue;
        attribute.second = std::move(attributeValue);
        return;
    }
    // Most elements carry a handful of attributes: one allocation instead of a growth per few.
    if (attributes.empty()) attributes.reserve(kUsualAttributeCount);
    attributes.emplace_back(attributeName, std::move(attributeValue));
}

void KVTreeXMLNode::RemoveAttribute(const std::string& attributeName) {
    const auto place = std::find_if(attributes.begin(), attributes.end(), [&](const Attribute& attribute) {
        return attribute.first == attributeName;
    });
    if (place != attributes.end()) attributes.erase(place);
}

void KVTreeXMLNode::Append(KVTreeXMLNode* child) {
    child->parent = this;
    // Must read the old last child before `last` is overwritten below.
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
    // A node without a parent has no links to mend, so a repeated call does nothing.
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
    // Cleared only after the neighbours are joined, which needs these links; the node can then be
    // appended again.
    parent = nullptr;
    previous = nullptr;
    next = nullptr;
}

KVTreeXMLNode* KVTreeXMLArena::Make(int type, std::string name, std::string value) {
    // A deque never moves its elements when it grows at the end, so the pointers handed out and
    // the links between nodes stay valid.
    KVTreeXMLNode& node = mNodes.emplace_back();
    node.type = type;
    node.name = std::move(name);
    node.value = std::move(value);
    return &node;
}

std::string_view KVTreeXMLNode::KindName(int type) {
    switch (type) {
        case KVXML::kTextNode:
            return "#text";
        case KVXML::kCDATASectionNode:
            return "#cdata-section";
        case KVXML::kCommentNode:
            return "#comment";
        case KVXML::kDocumentNode:
            return "#document";
        default:
            return {};
    }
}
