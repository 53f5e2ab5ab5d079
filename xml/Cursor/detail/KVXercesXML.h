#pragma once
// KVXercesXML: the KVXML document over the DOM of Xerces-C.

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "xml/Cursor/KVXML.h"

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
class KVXercesXML : public KVXML {
public:
    // The XML library must be initialised (KVXMLFactory does it).
    KVXercesXML();
    ~KVXercesXML() override;

    void CreateDocument(const std::string& rootName) override;
    void SaveBuffered(KVOStream& stream) override;
    void Save(KVOStream& stream) override;
    void SaveAtPosition(KVOStream& stream) override;
    std::string SaveToString() override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetIntAttribute(const std::string& name, int value) override;
    void SetLongAttribute(const std::string& name, long value) override;
    bool MoveToParent() override;
    bool HasParent() const override;
    KVXMLNodeHandle GetCurrentNode() const override;
    void SetCurrentNode(KVXMLNodeHandle node) override;
    void RemoveAttribute(const std::string& name) override;
    bool RemoveChild(const std::string& name) override;
    bool Load(const KVMemObject& block) override;
    bool LoadText(const std::string& text) override;
    bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) override;
    bool MoveToChild(const std::string& name) override;
    bool MoveToFirstChild() override;
    bool MoveToSibling(const std::string& name) override;
    bool MoveToNextSiblingNamed(const std::string& name) override;
    bool MoveToNextSibling() override;
    bool HasAttribute(const std::string& name) const override;
    bool HasPreviousSiblingOfType(int nodeType) const override;
    bool HasPreviousSiblingNamed(const std::string& name) const override;
    std::string GetText() const override;
    std::string GetValue() const override;
    std::string GetAttribute(const std::string& name) const override;
    int GetIntAttribute(const std::string& name) const override;
    long GetLongAttribute(const std::string& name) const override;
    int CountElements() const override;
    bool MoveToNextNode() override;
    KVXMLNodeHandle GetRootNode() const override;
    std::unique_ptr<KVXML> CopyCurrentNode() const override;
    bool IsSameTree(const KVXML& other) const override;
    void AppendCopyOf(const KVXML& other) override;
    int GetNodeType() const override;
    std::string GetNodeName() const override;

    // The document loaded or made, for a document object that takes it over; null when none.
    const xercesc::DOMDocument* GetDOMDocument() const { return mDocument; }
    // Frees the document; the object has none until the next load.
    void ReleaseDocument();

private:
    struct LoadParser;

    bool Parse(const void* bytes, std::size_t count);
    // Serialises the whole document into the target; throws KVException when the serialiser
    // stops on a fatal error.
    void Serialize(xercesc::XMLFormatTarget& target, const char16_t* encoding) const;
    void ReplaceDocument(xercesc::DOMDocument* document);
    xercesc::DOMNode* FindChild(const std::string& name) const;

    xercesc::DOMDocument* mDocument = nullptr;
    xercesc::DOMImplementation* mImplementation = nullptr;
    xercesc::DOMNode* mCurrent = nullptr;
    // The parser's allocations, a parsed document's among them: it outlives every parser and
    // document of this object.
    std::unique_ptr<KVXercesMemoryBudget> mBudget;
    std::unique_ptr<LoadParser> mParser;
};
