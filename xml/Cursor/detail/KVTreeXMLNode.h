#pragma once
// KVTreeXMLNode: one node of a KVTreeXML document, and the arena that owns a document's nodes.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/Cursor/detail/KVTreeXMLWriter.h"

// The node kinds beside KVXML::NodeType's that a parsed tree holds (W3C DOM codes).
constexpr int kTreeXMLEntityReferenceNode = 5;
constexpr int kTreeXMLProcessingInstructionNode = 7;
// An element written straight into its text (KVXML::WriteStreamedChild): it has its name and its
// bytes, no attributes or children of its own.
constexpr int kTreeXMLFragmentNode = 100;

// Documents nest a few levels deep; the serialiser and the readers above go down the tree
// recursively, so a parsed document with a node deeper below its root than this is refused as
// damaged.
constexpr int kTreeXMLMaxNodeDepth = 1000;

// Whether the UTF-8 text is an XML name, as element and attribute names must be; characters past
// ASCII are taken as the letters they mostly are.
bool IsTreeXMLName(const char* name);
bool IsTreeXMLName(std::string_view name);
// Throws the DOM's invalid-character exception (a KVException) when the name is no XML name.
void CheckTreeXMLName(const std::string& name);

// Whether the text is plain ASCII that XML 1.0 allows as it is (nearly every text is); any other
// text loses the characters XML does not allow (KVXMLChars::Clean) before it is stored.
bool IsPlainTreeXMLText(std::string_view text);
// Whether the attribute value is plain text with nothing to escape either (no & < " tab, line
// feed or carriage return): it is written exactly as it is.
bool IsPlainTreeXMLAttributeValue(const std::string& text);

// A node with its links and, for an element, its attributes in the order they were first set (a
// parsed element's in the file's order): the order the format writes them in. Names and texts
// are UTF-8; a text, comment or processing instruction keeps its text in `value`.
struct KVTreeXMLNode {
    using Attribute = std::pair<std::string, std::string>;

    int type = 0;  // the W3C DOM node type codes of KVXML::NodeType
    std::string name;
    std::string value;
    std::vector<Attribute> attributes;
    KVTreeXMLNode* parent = nullptr;
    KVTreeXMLNode* first = nullptr;
    KVTreeXMLNode* last = nullptr;
    KVTreeXMLNode* previous = nullptr;
    KVTreeXMLNode* next = nullptr;
    // A streamed element's bytes; null for every other node.
    std::shared_ptr<const KVTreeXMLWriter::Fragment> fragment;

    // The attribute's value; null when the element has none by that name.
    const std::string* FindAttribute(const std::string& attributeName) const;
    void SetAttribute(const std::string& attributeName, std::string attributeValue);
    void RemoveAttribute(const std::string& attributeName);

    // Links the node in as the last child; it must have no parent.
    void Append(KVTreeXMLNode* child);
    // Unlinks the node from its parent and siblings; its own children stay with it.
    void Unlink();

    // The name the DOM gives a node of the type that is neither an element nor a processing
    // instruction ("#text", "#cdata-section", "#comment", "#document"); empty for those two.
    static std::string_view KindName(int type);
};

// Owns the nodes of one document: made in blocks, freed together with the document. A node
// removed from the tree stays in the arena until the document goes.
class KVTreeXMLArena {
public:
    KVTreeXMLNode* Make(int type, std::string name, std::string value = {});
    void Clear() { mNodes.clear(); }

private:
    std::deque<KVTreeXMLNode> mNodes;
};
