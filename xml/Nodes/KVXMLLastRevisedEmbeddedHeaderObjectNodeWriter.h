#pragma once
// KVXMLLastRevisedEmbeddedHeaderObjectNodeWriter: the writer of a collated-revisions field.

#include "xml/Nodes/KVXMLEmbeddedHeaderObjectNodeWriter.h"

// The collated-revisions field keeps its older name "Last Revised" in the file, which every
// reader of the format knows; its format is written as for any other field.
class KVXMLLastRevisedEmbeddedHeaderObjectNodeWriter : public KVXMLEmbeddedHeaderObjectNodeWriter {
public:
    static constexpr const char* kTypeName = "Last Revised";

    using KVXMLEmbeddedHeaderObjectNodeWriter::KVXMLEmbeddedHeaderObjectNodeWriter;

protected:
    std::string GetTypeName() const override { return kTypeName; }
};
