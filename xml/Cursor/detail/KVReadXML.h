#pragma once
// KVReadXML: a document being opened, read through a cursor over its parse's table of nodes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"
#include "xml/Cursor/detail/KVXMLLinkedCursor.h"

class KVMemObject;
class KVTreeXML;
struct KVTreeXMLNode;

// A file being opened is read once, front to back: its nodes are read from the table its one-pass
// parse made (KVTreeXMLFastReader), their names and values in the file's own bytes, which the
// document keeps, without a copy into a tree of our own. The nodes, their kinds, names, values
// and the verdicts on bad input are KVTreeXML's (the declaration and the white space beside the
// root are no nodes; KVTreeXMLFastReader decides what it may parse itself). The first change (building,
// removing, loading, saving) turns the document into a KVTreeXML once, with the cursor and every
// node handle taken before; from then on every call is the tree's. Copies of nodes
// (CopyCurrentNode) are trees, so that documents being written take them.
class KVReadXML : public KVXMLLinkedCursor<KVReadXML, std::int32_t> {
public:
    // The document of the bytes when the one-pass parse takes them; null when the full parser must
    // decide. `refused` tells a document past the parse limits, which no parser may take.
    static std::unique_ptr<KVReadXML> ParseCommon(const KVMemObject& block, bool& refused);
    // The same reading the block's bytes in place: the document takes them over (the block is
    // left empty) when it is made; otherwise the block is as it was.
    static std::unique_ptr<KVReadXML> ParseTaking(KVMemObject& block, bool& refused);

    ~KVReadXML() override;

    void CreateDocument(const std::string& rootName) override;
    void SaveAtPosition(KVOStream& stream) override;
    std::string SaveToString() override;
    void SaveInPieces(const PieceSink& piece) override;
    void SaveInSharedPieces(const SharedPieceSink& piece) override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetPlainAttribute(const std::string& name, const std::string& value) override;
    void WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) override;
    void SetCurrentNode(KVXMLNodeHandle node) override;
    void RemoveAttribute(const std::string& name) override;
    bool RemoveChild(const std::string& name) override;
    bool Load(const KVMemObject& block) override;
    bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) override;
    std::unique_ptr<KVXML> CopyCurrentNode() const override;
    // The element's bytes in the parsed input; nothing once the document is a tree.
    std::optional<std::string_view> GetElementBytes() const override;
    bool IsSameTree(const KVXML& other) const override;
    bool HasSameChildrenAs(KVXMLNodeHandle other) const override;
    void AppendCopyOf(const KVXML& other) override;
    bool MayHaveAttributes() const override;
    std::optional<std::string_view> GetAttributeInPlace(const std::string& name) const override;
    bool VisitAttributes(
        const std::function<void(std::string_view name, std::string_view value)>& visit) const override;

    // A tree holding a copy of the node under the cursor, its cursor on the copy (on the copied
    // document's root element when the cursor is on the document); null when there is none.
    std::unique_ptr<KVTreeXML> CopyCurrentAsTree() const;
    // Whether the node under the cursor and the tree node are equal trees (KVXML::IsSameTree).
    bool IsSameAsTreeNode(const KVTreeXMLNode& node) const;

private:
    using Node = KVTreeXMLFastReader::Node;
    friend class KVXMLLinkedCursor<KVReadXML, std::int32_t>;

    // The node a copy copies: the one under the cursor, or the document's root element when the
    // cursor is on the document; -1 for none.
    std::int32_t CopiedNode() const;

    // The links the cursor moves along (KVXMLLinkedCursor): indexes into the table, the
    // document's first; the tree once made takes every call.
    static constexpr std::int32_t kNoNode = -1;
    std::int32_t CursorNode() const { return mCurrent; }
    void PlaceCursor(std::int32_t node) { mCurrent = node; }
    std::int32_t DocumentNode() const { return mParsed.nodes.empty() ? kNoNode : 0; }
    std::int32_t ParentOf(std::int32_t node) const { return At(node).parent; }
    std::int32_t FirstChildOf(std::int32_t node) const { return mParsed.FirstChild(node); }
    std::int32_t NextOf(std::int32_t node) const { return At(node).next; }
    std::int32_t PreviousOf(std::int32_t node) const { return mParsed.Previous(node); }
    int TypeOf(std::int32_t node) const { return At(node).type; }
    bool HasText(std::int32_t node) const { return !mParsed.Value(At(node)).empty(); }
    std::string TextOf(std::int32_t node) const { return std::string(mParsed.Value(At(node))); }
    static const std::string& NameKey(const std::string& name) { return name; }
    // Whether the node has the name (the DOM's: "#text" for a text).
    bool HasName(std::int32_t node, const std::string& name) const;
    KVXMLNodeHandle HandleOf(std::int32_t node) const {
        return KVXMLNodeHandle(const_cast<Node*>(&At(node)));
    }
    std::string_view ValueOf(std::int32_t node) const { return mParsed.Value(At(node)); }
    std::string_view NameText(std::int32_t node) const;
    bool HasAttributeOf(std::int32_t node, const std::string& name) const;
    std::string AttributeOf(std::int32_t node, const std::string& name) const;
    KVXML* Forwarded() const;

    explicit KVReadXML(KVTreeXMLFastReader::Parsed parsed);

    // The tree every call goes to from the first change on, made then.
    KVTreeXML& Tree();
    KVTreeXML* FindTree() const { return mTree.get(); }
    // Drops the parsed document for one of the tree's.
    void ReplaceByTree(std::unique_ptr<KVTreeXML> tree);

    // The element's attribute of the name; null when it has none.
    const KVTreeXMLFastReader::Attribute* FindAttribute(std::int32_t node, std::string_view name) const;
    const Node& At(std::int32_t index) const { return mParsed.nodes[static_cast<std::size_t>(index)]; }
    const Node* Current() const { return mCurrent < 0 ? nullptr : &At(mCurrent); }
    // The table's index of the node a handle of this document names; -1 for any other.
    std::int32_t IndexOf(KVXMLNodeHandle node) const;
    bool SameTree(std::int32_t node, const KVTreeXMLNode& tree) const;
    bool SameAttributes(const Node& node, const KVTreeXMLNode& tree) const;
    // KVXML::IsSameTree between two nodes of the table, and their attributes (in any order).
    bool SameTableTree(std::int32_t node, std::int32_t other) const;
    bool SameTableAttributes(const Node& node, const Node& other) const;
    bool SameTableChildren(std::int32_t node, std::int32_t other) const;

    KVTreeXMLFastReader::Parsed mParsed;
    std::int32_t mCurrent = -1;
    std::unique_ptr<KVTreeXML> mTree;
    // The tree's node for each of the table's, so that handles taken before the change still hold.
    std::vector<KVTreeXMLNode*> mMade;
};
