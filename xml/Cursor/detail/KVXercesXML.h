#pragma once
// KVXercesXML: the KVXML document over the DOM of Xerces-C.

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVXMLLinkedCursor.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMImplementation;
class DOMNode;
class XMLFormatTarget;
class XercesDOMParser;
XERCES_CPP_NAMESPACE_END

class KVXEntityResolver;
class KVXercesMemoryBudget;
namespace KVXercesXMLErrorHandlers {
class KVXMLParseErrorHandler;
}

// Owns its DOM document (none until CreateDocument or a successful Load) and keeps the loading
// parser between loads, so that a document object that loads many times sets it up once.
class KVXercesXML : public KVXMLLinkedTree<KVXercesXML, xercesc::DOMNode*> {
public:
    // The XML library must be initialised (KVXMLFactory does it).
    KVXercesXML();
    ~KVXercesXML() override;

    void CreateDocument(const std::string& rootName) override;
    void SaveBuffered(KVOStream& stream) override;
    void SaveAtPosition(KVOStream& stream) override;
    std::string SaveToString() override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) override;
    std::unique_ptr<KVXML> CopyCurrentNode() const override;
    bool IsSameTree(const KVXML& other) const override;
    void AppendCopyOf(const KVXML& other) override;

    // Whether the bytes parse and are valid against the bundled schema the location names; the
    // check of every document kind (CheckDocument), which needs no document object.
    static bool CheckAgainstSchema(const KVMemObject& block, const std::string& schemaLocation);

    // The document loaded or made, for a document object that takes it over; null when none.
    const xercesc::DOMDocument* GetDOMDocument() const { return mDocument; }
    // Frees the document; the object has none until the next load.
    void ReleaseDocument();

private:
    struct LoadParser;
    using Node = xercesc::DOMNode;
    friend class KVXMLLinkedCursor<KVXercesXML, Node*>;
    friend class KVXMLLinkedTree<KVXercesXML, Node*>;

    // The links the cursor moves along (KVXMLLinkedCursor); names are compared as UTF-16.
    static constexpr Node* kNoNode = nullptr;
    Node* CursorNode() const { return mCurrent; }
    void PlaceCursor(Node* node) { mCurrent = node; }
    Node* DocumentNode() const;
    static Node* ParentOf(const Node* node);
    static Node* FirstChildOf(const Node* node);
    static Node* NextOf(const Node* node);
    static Node* PreviousOf(const Node* node);
    static int TypeOf(const Node* node);
    static bool HasText(const Node* node);
    static std::string TextOf(const Node* node);
    static std::u16string NameKey(const std::string& name);
    static bool HasName(const Node* node, const std::u16string& name);
    static KVXMLNodeHandle HandleOf(Node* node) { return KVXMLNodeHandle(node); }
    static std::string ValueOf(const Node* node);
    static std::string NameText(const Node* node);
    static bool HasAttributeOf(const Node* element, const std::u16string& name);
    static std::string AttributeOf(const Node* element, const std::u16string& name);
    static Node* NodeOf(KVXMLNodeHandle node) { return static_cast<Node*>(node.Get()); }
    static void RemoveAttributeOf(Node* element, const std::u16string& name);
    static void Unlink(Node* parent, Node* child);
    static KVXML* Forwarded() { return nullptr; }

    bool Parse(const void* bytes, std::size_t count);
    // Serialises the whole document into the target; throws KVException when the serialiser
    // stops on a fatal error.
    void Serialize(xercesc::XMLFormatTarget& target, const char16_t* encoding) const;
    void ReplaceDocument(xercesc::DOMDocument* document);

    xercesc::DOMDocument* mDocument = nullptr;
    xercesc::DOMImplementation* mImplementation = nullptr;
    xercesc::DOMNode* mCurrent = nullptr;
    // The parser's allocations, a parsed document's among them: it outlives every parser and
    // document of this object.
    std::unique_ptr<KVXercesMemoryBudget> mBudget;
    std::unique_ptr<LoadParser> mParser;
};
