#pragma once
// KVTreeXMLFastReader: parses the common document with pugixml into a flat table of its nodes, for
// a cursor over them or a KVTreeXML tree.

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "xml/Cursor/detail/KVTreeXMLReader.h"

// The documents the format writes are UTF-8, without a document type, of characters XML allows
// and of the five predefined entities and character references: pugixml parses those some ten
// times faster than Xerces-C and gives the nodes its DOM gave. Anything else (another encoding,
// a document type, a character or reference XML refuses, a second root, text beside the root,
// a name XML refuses, an attribute given twice, a parse error, nesting past the readers' depth)
// is not decided here: it answers nothing and the full parser (KVTreeXMLReader's SAX2 reader)
// gives the verdict. A document past the parse limits (KVXMLParseLimits: an attribute or a
// count of nodes too large, pugixml's memory past its budget) is refused here, as any parser
// would refuse it: the answer is then a parse without a document.
namespace KVTreeXMLFastReader {

// One node of the tree as the table holds it: its links are indexes into the table (-1: none),
// its names and texts views of pugixml's text. The declaration and the white space beside the
// root are no nodes.
struct Node {
    int type = 0;  // the tree's node type codes (KVXML::NodeType and KVTreeXMLNode's)
    // The tag of an element, the target of a processing instruction; empty for the others.
    std::string_view name;
    std::string_view value;
    std::int32_t parent = -1;
    std::int32_t first = -1;
    std::int32_t next = -1;
    std::int32_t previous = -1;
    // The node's attributes: `attributeCount` entries of the attribute table from `attributes`.
    std::int32_t attributes = 0;
    std::int32_t attributeCount = 0;
};

struct Attribute {
    std::string_view name;
    std::string_view value;
};

// A parse of the common case: the table's first node is the document. Without a document (a null
// `source`) the bytes are refused. The names and values of the table point into `text`, the copy
// of the bytes the parse took apart in place; once the table is built, `source` holds no nodes.
struct Parsed {
    std::unique_ptr<pugi::xml_document> source;
    std::unique_ptr<char[]> text;
    std::vector<Node> nodes;
    std::vector<Attribute> attributes;
    KVTreeXMLWriter::Declaration declaration;
};

std::optional<Parsed> ParseCommon(const void* bytes, std::size_t count);
std::optional<KVTreeXMLReader::Parsed> Parse(const void* bytes, std::size_t count);

// The tree's nodes for the table's node and those below it. `made`, when given, receives each
// table node's tree node by index (null for those not copied).
KVTreeXMLNode* CopyToTree(KVTreeXMLArena& arena, const Parsed& parsed, std::int32_t node,
                          std::vector<KVTreeXMLNode*>* made = nullptr);

}  // namespace KVTreeXMLFastReader
