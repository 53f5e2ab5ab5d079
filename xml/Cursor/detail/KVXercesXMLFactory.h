#pragma once
// KVXercesXMLFactory: the XML factory: tree documents (KVTreeXML) that parse with Xerces-C, and
// documents opened to be read over the table of their one-pass parse.

#include "xml/Cursor/KVXMLFactory.h"

// Holds the library while it exists (KVXercesLibrary): the library starts when a document first
// needs it and stops with the last factory. Documents must not outlive it.
class KVXercesXMLFactory : public KVXMLFactory {
public:
    KVXercesXMLFactory();
    ~KVXercesXMLFactory() override;

    std::unique_ptr<KVXML> CreateXML() override;
    // The documents the format writes are read over their parse's table (KVReadXML); the others are
    // trees parsed as CreateXML's are.
    std::unique_ptr<KVXML> LoadXML(const KVMemObject& block) override;
    // As LoadXML, the document read in place keeping the block's bytes.
    std::unique_ptr<KVXML> OpenXML(KVMemObject block) override;
    std::string CleanText(const std::string& text) override;
};
