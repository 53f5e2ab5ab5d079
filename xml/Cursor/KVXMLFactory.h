#pragma once
// KVXMLFactory: makes the XML documents of the document format.

#include <cstddef>
#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVMemObject;
class KVXML;

// The replaceable singleton that makes KVXML documents; its instance is made on first use
// (KVXercesXMLFactory, over Xerces-C). Xerces-C is started, once and from any thread, only when a
// document first needs it (a file the common reader does not take, the schema check, the DOM),
// and stopped when the last Xerces factory is destroyed.
class KVXMLFactory : public KVAbstractSingleton<KVXMLFactory> {
public:
    ~KVXMLFactory() override = default;

    // The largest document any reader takes: a larger file or block is refused unread. The
    // largest screenplays, pictures included, are a few megabytes.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 20;

    // A new document object without a document; the caller owns it.
    virtual std::unique_ptr<KVXML> CreateXML() = 0;
    // A new document object holding the parsed bytes, made to be read (a file being opened);
    // null when KVXML::Load would refuse them. This default is CreateXML and Load.
    virtual std::unique_ptr<KVXML> LoadXML(const KVMemObject& block);
    // The same for a block the caller no longer needs: the document may keep its bytes instead of
    // a copy of them (a file being opened holds them once). This default is LoadXML.
    virtual std::unique_ptr<KVXML> OpenXML(KVMemObject block);
    // The text without the characters XML 1.0 does not allow (UTF-8 in and out).
    virtual std::string CleanText(const std::string& text) = 0;

    // The folder whose schema files KVXML::CheckDocument may read. Empty (the default) means the
    // "Schemas" folder of the program's data folder when the directory factory knows it.
    static void SetSchemaFolder(const std::string& folder);
    static std::string GetSchemaFolder();

    // The instance made on first use.
    static std::unique_ptr<KVXMLFactory> Create();
};
