#pragma once
// KVTreeXMLFastReader: parses the common document in one pass over its bytes into a flat table of
// its nodes, for a cursor over them or a KVTreeXML tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/Cursor/detail/KVTreeXMLReader.h"

// The documents the format writes are UTF-8, without a document type, of characters XML allows
// and of the five predefined entities and character references: one pass over the bytes checks
// them as the full parser would and gives the nodes its DOM gave, some ten times faster. Anything
// else (another encoding, a document type, a character or reference XML refuses, a second root,
// text beside the root, a name outside ASCII or one XML refuses, an attribute given twice, any
// other error, nesting past the readers' depth) is not decided here: it answers nothing and the
// full parser (KVTreeXMLReader's SAX2 reader) gives the verdict. A document past the parse limits
// (KVXMLParseLimits: an attribute, an element's attributes or a count of nodes too large) is
// refused here, as any parser would refuse it.
namespace KVTreeXMLFastReader {

// One node of the tree as the table holds it: its links are indexes into the table (-1: none),
// its name and value places in the parse's text (Parsed::Text). The declaration and the white
// space beside the root are no nodes.
struct Node {
    // The tag of an element, the target of a processing instruction; empty for the others.
    std::uint32_t nameAt = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t valueAt = 0;
    std::uint32_t valueLength = 0;
    std::int32_t parent = -1;
    std::int32_t first = -1;
    std::int32_t next = -1;
    std::int32_t previous = -1;
    // The node's attributes: `attributeCount` entries of the attribute table from `attributes`.
    std::int32_t attributes = 0;
    std::int32_t attributeCount = 0;
    int type = 0;  // the tree's node type codes (KVXML::NodeType and KVTreeXMLNode's)
};

struct Attribute {
    std::uint32_t nameAt = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t valueAt = 0;
    std::uint32_t valueLength = 0;
};

// A parse of the common case: the table's first node is the document. A refused parse holds
// nothing. Names and values are read in place: a place below the document's length is in its
// bytes, which the parse keeps; a place past it is in `decoded`, the few values that held a
// reference, a carriage return or (in an attribute) white space the parse turned into spaces.
// `data` is the bytes read; `bytes` owns them when the parse keeps them.
struct Parsed {
    bool refused = false;
    std::unique_ptr<std::uint8_t[]> bytes;
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    std::string decoded;
    std::vector<Node> nodes;
    std::vector<Attribute> attributes;
    KVTreeXMLWriter::Declaration declaration;

    std::string_view Text(std::uint32_t at, std::uint32_t count) const {
        if (count == 0) return {};
        if (at < length) return {reinterpret_cast<const char*>(data) + at, count};
        return {decoded.data() + (at - length), count};
    }
    std::string_view Name(const Node& node) const { return Text(node.nameAt, node.nameLength); }
    std::string_view Value(const Node& node) const { return Text(node.valueAt, node.valueLength); }
    std::string_view Name(const Attribute& attribute) const {
        return Text(attribute.nameAt, attribute.nameLength);
    }
    std::string_view Value(const Attribute& attribute) const {
        return Text(attribute.valueAt, attribute.valueLength);
    }
};

// The parse of the bytes, which it copies once it has taken them; nothing when the full parser
// must decide.
std::optional<Parsed> ParseCommon(const void* bytes, std::size_t count);
// The same without the copy: the table reads the caller's bytes (`data`), which must outlive it
// unless the caller hands them to `bytes`.
std::optional<Parsed> ParseInPlace(const void* bytes, std::size_t count);
std::optional<KVTreeXMLReader::Parsed> Parse(const void* bytes, std::size_t count);

// The tree's nodes for the table's node and those below it. `made`, when given, receives each
// table node's tree node by index (null for those not copied).
KVTreeXMLNode* CopyToTree(KVTreeXMLArena& arena, const Parsed& parsed, std::int32_t node,
                          std::vector<KVTreeXMLNode*>* made = nullptr);

}  // namespace KVTreeXMLFastReader
