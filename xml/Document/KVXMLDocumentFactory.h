#pragma once
// KVXMLDocumentFactory: recognises the native file and makes its XML document objects.

#include <functional>
#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVDocument;
class KVFile;
class KVMemObject;
class KVXML;
class KVXMLDocument;

// Every answer is a new object the caller owns; null means "not a native document" (a damaged,
// foreign or unreadable input: the callers tell the user). Main thread only.
class KVXMLDocumentFactory : public KVAbstractSingleton<KVXMLDocumentFactory> {
public:
    virtual ~KVXMLDocumentFactory() = default;
    static std::unique_ptr<KVXMLDocumentFactory> Create();

    // For writing: a screenplay XML document for a KVSPDocument, a text XML document for any
    // other text document, null for anything else; attached, over a fresh empty tree.
    virtual std::unique_ptr<KVXMLDocument> CreateForDocument(KVDocument* document);
    // Reads the whole file and loads it with the checks (root "Korvel", "DocumentType" "Script"
    // or "Text", "Version" 1 or more).
    virtual std::unique_ptr<KVXMLDocument> OpenFile(const KVFile& file);
    // The same over the bytes of a text; an empty text gives null.
    virtual std::unique_ptr<KVXMLDocument> OpenText(const std::string& text);
    // For reading: the kind the loaded tree's "DocumentType" names, not yet attached.
    virtual std::unique_ptr<KVXMLDocument> CreateFromXML(std::shared_ptr<KVXML> xml);

    bool IsDocumentFile(const KVFile& file);
    bool IsTemplateFile(const KVFile& file);
    bool IsScriptFile(const KVFile& file);
    bool IsTextFile(const KVFile& file);
    bool IsScriptString(const std::string& text);
    bool IsTextString(const std::string& text);

private:
    // Parses the bytes and checks the root; null when they are no native document or cannot be
    // had (the function throws).
    std::unique_ptr<KVXMLDocument> LoadChecked(const std::function<KVMemObject()>& bytes);
};
