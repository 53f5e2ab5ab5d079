#pragma once
// KVXEntityResolver: keeps every parse from opening a file or a network address.

#include <xercesc/util/XMLEntityResolver.hpp>

#include <string>

// Answers every external entity (external DTD subset, external parsed entity, schema) with an
// empty in-memory input. A schema check names one local schema file that alone is read from disk.
class KVXEntityResolver : public xercesc::XMLEntityResolver {
public:
    KVXEntityResolver() = default;
    // `allowedSchemaFile`: the absolute path of the one schema file the check may read.
    explicit KVXEntityResolver(std::string allowedSchemaFile)
        : mAllowedSchemaFile(std::move(allowedSchemaFile)) {}

    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

private:
    std::string mAllowedSchemaFile;
};
