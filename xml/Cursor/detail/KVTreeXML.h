#pragma once
// KVTreeXML: the KVXML document as a light tree of its own.

#include <memory>
#include <string>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLNode.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"
#include "xml/Cursor/detail/KVXMLLinkedCursor.h"

class KVTreeXMLEarlyBytes;
class KVTreeXMLReader;

// Documents are built, walked and serialised without the XML library's DOM: a node costs one
// arena slot and its strings, attributes keep the order they were set in, and saving is one walk into a
// string (KVTreeXMLWriter, the bytes Xerces-C's pretty printer wrote). Parsing is Xerces-C's SAX2
// reader building the tree (KVTreeXMLReader); a schema check is Xerces-C's (KVXercesXML).
class KVTreeXML : public KVXMLLinkedTree<KVTreeXML, KVTreeXMLNode*> {
public:
    KVTreeXML();
    ~KVTreeXML() override;

    void CreateDocument(const std::string& rootName) override;
    void SaveAtPosition(KVOStream& stream) override;
    std::string SaveToString() override;
    void SaveInPieces(const PieceSink& piece) override;
    void SaveInSharedPieces(const SharedPieceSink& piece) override;
    // The first streamed element's bytes go to `piece` as they are printed (KVTreeXMLEarlyBytes).
    void SaveWhileMade(const std::function<void()>& make, const SaveInto& save, const PieceSink& piece,
                       const RestartSink& restart) override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetPlainAttribute(const std::string& name, const std::string& value) override;
    // Prints the element through a KVStreamXML and keeps its bytes as one node.
    void WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) override;
    // The element's printed bytes, shared with its node, are what is kept.
    std::unique_ptr<KVXMLKeptChildren> WriteStreamedChildKeeping(
        const std::string& name, const std::function<void(KVXML&)>& write) override;
    bool AppendKeptChild(const KVXMLKeptChildren& kept) override;
    bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) override;
    std::unique_ptr<KVXML> CopyCurrentNode() const override;
    bool IsSameTree(const KVXML& other) const override;
    void AppendCopyOf(const KVXML& other) override;
    int GetNodeType() const override;

    // The node under the cursor, for a streamed document that prints a copy of it; null when none.
    const KVTreeXMLNode* GetCurrentTreeNode() const { return mCurrent; }
    // Whether the node under the cursor and the node are equal trees (KVXML::IsSameTree).
    bool IsSameAsNode(const KVTreeXMLNode& node) const;
    // Replaces the document by nodes made elsewhere, the cursor on `current` (one of them).
    void Adopt(std::unique_ptr<KVTreeXMLArena> arena, KVTreeXMLNode* document,
               const KVTreeXMLWriter::Declaration& declaration, KVTreeXMLNode* current);

private:
    using Node = KVTreeXMLNode;
    friend class KVXMLLinkedCursor<KVTreeXML, Node*>;
    friend class KVXMLLinkedTree<KVTreeXML, Node*>;

    // The links the cursor moves along (KVXMLLinkedCursor).
    static constexpr Node* kNoNode = nullptr;
    Node* CursorNode() const { return mCurrent; }
    void PlaceCursor(Node* node) { mCurrent = node; }
    Node* DocumentNode() const { return mDocument; }
    static Node* ParentOf(const Node* node) { return node->parent; }
    static Node* FirstChildOf(const Node* node) { return node->first; }
    static Node* NextOf(const Node* node) { return node->next; }
    static Node* PreviousOf(const Node* node) { return node->previous; }
    static int TypeOf(const Node* node) { return node->type; }
    static bool HasText(const Node* node) { return !node->value.empty(); }
    static const std::string& TextOf(const Node* node) { return node->value; }
    static const std::string& NameKey(const std::string& name) { return name; }
    static bool HasName(const Node* node, const std::string& name);
    static KVXMLNodeHandle HandleOf(Node* node) { return KVXMLNodeHandle(node); }
    static const std::string& ValueOf(const Node* node) { return node->value; }
    static std::string NameText(const Node* node);
    static bool HasAttributeOf(const Node* node, const std::string& name) {
        return node->FindAttribute(name);
    }
    static std::string AttributeOf(const Node* node, const std::string& name);
    static Node* NodeOf(KVXMLNodeHandle node) { return static_cast<Node*>(node.Get()); }
    static void RemoveAttributeOf(Node* node, const std::string& name) { node->RemoveAttribute(name); }
    static void Unlink(Node*, Node* child) { child->Unlink(); }
    static KVXML* Forwarded() { return nullptr; }

    // Parses the bytes into a new document; false, with everything kept, when they are none.
    bool Parse(const void* bytes, std::size_t count);
    // A new empty document node; the old nodes go.
    void ResetDocument();
    // Appends the child to the current node, refusing what the DOM refuses there.
    void AppendToCurrent(Node* child);
    Node* CopyOf(const Node& source);
    // Sets the attribute of the current element to a number's text, which needs no cleaning.
    void SetNumberAttribute(const std::string& name, std::string digits);
    std::string Serialize() const;
    // The document's bytes before a child appended to the current node now.
    std::string BytesBeforeNewChild();

    std::unique_ptr<KVTreeXMLArena> mArena;
    Node* mDocument = nullptr;
    Node* mCurrent = nullptr;
    KVTreeXMLWriter::Declaration mDeclaration;
    std::unique_ptr<KVTreeXMLReader> mReader;
    // Where a streamed element's bytes go while the document is made; null when they wait.
    KVTreeXMLEarlyBytes* mEarly = nullptr;
};
