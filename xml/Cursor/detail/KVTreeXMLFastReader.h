#pragma once
// KVTreeXMLFastReader: parses the common document in one pass over its bytes into a flat table of
// its nodes, for a cursor over them or a KVTreeXML tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "xml/Cursor/KVXML.h"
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

// A growable array of plain records for the parse's tables, grown and cut in place where the
// allocator can (a large block's pages are moved, not its records): the parse of a long document
// does not hold a table twice while it grows, nor while it is cut to what it holds.
template <class T>
class Table {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Table() = default;
    Table(Table&& other) noexcept { Swap(other); }
    Table& operator=(Table&& other) noexcept {
        Table(std::move(other)).Swap(*this);
        return *this;
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() { Release(); }

    std::size_t size() const { return mSize; }
    std::size_t capacity() const { return mCapacity; }
    bool empty() const { return mSize == 0; }
    const T* data() const { return mData; }
    T& operator[](std::size_t at) { return mData[at]; }
    const T& operator[](std::size_t at) const { return mData[at]; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mSize; }

    void push_back(const T& record) {
        if (mSize == mCapacity) Resize(mCapacity < 64 ? 64 : mCapacity * 2);
        mData[mSize++] = record;
    }
    // Holds room for at least that many records.
    void reserve(std::size_t capacity) {
        if (capacity > mCapacity) Resize(capacity);
    }
    // Holds room for what the table has and no more.
    void shrink_to_fit() {
        if (mCapacity > mSize) Resize(mSize);
    }

private:
    void Swap(Table& other) noexcept {
        std::swap(mData, other.mData);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
    }
    void Resize(std::size_t capacity);
    void Release();

    T* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};

// One node of the tree as the table holds it, in document order: its links are indexes into the
// table (-1: none), its name and value places in the parse's text (Parsed::Text). A node's first
// child is the node after it, when that one's parent is the node (Parsed::FirstChild), and its
// previous sibling is found from the node before it (Parsed::Previous). The declaration and the
// white space beside the root are no nodes. 20 bytes a node: a long document's table is most of
// what its parse holds.
struct Node {
    // An element's or processing instruction's name; a text's, comment's or CDATA section's value.
    std::uint32_t at = 0;
    // An element's first attribute in the attribute table; a processing instruction's value (up
    // to its "?>"); the length of a text's, comment's or CDATA section's value.
    std::uint32_t extent = 0;
    std::uint32_t type : 7 = 0;  // the tree's node type codes (KVXML::NodeType and KVTreeXMLNode's)
    std::uint32_t nameLength : 11 = 0;
    std::uint32_t attributeCount : 14 = 0;  // an element's (KVXMLParseLimits::kMaxElementAttributes at most)
    std::int32_t parent = -1;
    std::int32_t next = -1;

    // The longest name a node holds; a longer one is left to the full parser.
    static constexpr std::size_t kMaxNameLength = (1u << 11) - 1;

    bool IsElement() const { return type == KVXML::kElementNode; }
    bool HasName() const { return type == KVXML::kElementNode || type == kTreeXMLProcessingInstructionNode; }
    std::int32_t FirstAttribute() const { return IsElement() ? static_cast<std::int32_t>(extent) : 0; }
    std::int32_t AttributeCount() const {
        return IsElement() ? static_cast<std::int32_t>(attributeCount) : 0;
    }
};
static_assert(sizeof(Node) == 20);

// An attribute's name and value by where they start and their lengths, so that reading them
// scans nothing; a decoded value ends at the NUL the parse puts after it.
struct Attribute {
    std::uint32_t nameAt = 0;
    std::uint32_t valueAt = 0;
    std::uint32_t nameLength : 11 = 0;   // Node::kMaxNameLength at most
    std::uint32_t valueLength : 21 = 0;  // KVXMLParseLimits::kMaxAttributeBytes at most
};
static_assert(sizeof(Attribute) == 12);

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
    Table<Node> nodes;
    Table<Attribute> attributes;
    KVTreeXMLWriter::Declaration declaration;

    std::string_view Text(std::uint32_t at, std::uint32_t count) const {
        if (count == 0) return {};
        if (at < length) return {reinterpret_cast<const char*>(data) + at, count};
        return {decoded.data() + (at - length), count};
    }
    std::string_view Name(const Node& node) const {
        return node.HasName() ? Text(node.at, node.nameLength) : std::string_view();
    }
    std::string_view Value(const Node& node) const {
        if (node.type == kTreeXMLProcessingInstructionNode) return InstructionValue(node);
        return node.IsElement() || node.type == KVXML::kDocumentNode ? std::string_view()
                                                                     : Text(node.at, node.extent);
    }
    std::string_view InstructionValue(const Node& node) const;
    std::string_view Name(const Attribute& attribute) const;
    std::string_view Value(const Attribute& attribute) const;
    std::int32_t FirstChild(std::int32_t node) const {
        const auto next = static_cast<std::size_t>(node) + 1;
        return next < nodes.size() && nodes[next].parent == node ? static_cast<std::int32_t>(next) : -1;
    }
    // The sibling before the node: the node before it or one of that node's ancestors (a walk
    // no longer than the depth of that sibling's last node); -1 for a first child.
    std::int32_t Previous(std::int32_t node) const {
        const std::int32_t parent = nodes[static_cast<std::size_t>(node)].parent;
        std::int32_t at = node - 1;
        if (at <= parent) return -1;
        while (nodes[static_cast<std::size_t>(at)].parent != parent)
            at = nodes[static_cast<std::size_t>(at)].parent;
        return at;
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
