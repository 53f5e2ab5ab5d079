#pragma once
// KVTreeXMLReader: parses a document's bytes straight into a KVTreeXML tree.

#include <cstddef>
#include <memory>

#include "xml/Cursor/detail/KVTreeXMLNode.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"

// Xerces-C's SAX2 reader, set up as the document parser always was (no validation, no
// namespaces, no external DTD, every external entity read as empty), builds the nodes its DOM
// parser would have made: texts merged as they arrive, comments and processing instructions of
// the content and around the root, CDATA sections. No DOM is made. A document type is refused
// as soon as it starts, and so is whatever passes KVXMLParseLimits (an input, an attribute or a
// count of nodes too large, the library's memory past its budget). One reader parses many
// times; the documents the format writes take KVTreeXMLFastReader's road first.
class KVTreeXMLReader {
public:
    struct Parsed {
        std::unique_ptr<KVTreeXMLArena> arena;
        KVTreeXMLNode* document = nullptr;
        KVTreeXMLWriter::Declaration declaration;
    };

    KVTreeXMLReader();
    ~KVTreeXMLReader();
    KVTreeXMLReader(const KVTreeXMLReader&) = delete;
    KVTreeXMLReader& operator=(const KVTreeXMLReader&) = delete;

    // The parsed document; none (a null document) when the bytes are not a well-formed
    // document, hold a document type, nest deeper than the readers allow or pass the limits.
    Parsed Parse(const void* bytes, std::size_t count);

private:
    struct Setup;
    std::unique_ptr<Setup> mSetup;
};
