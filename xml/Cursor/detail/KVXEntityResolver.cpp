/*
 * Answers the parser's request for an external entity with either the one named schema file or
 * zero bytes.
 */
#include "xml/Cursor/detail/KVXEntityResolver.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "xml/Cursor/detail/KVXMLChars.h"

xercesc::InputSource* KVXEntityResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource) {
    // The system id must match exactly as written; a relative spelling of the same path gets the
    // empty input.
    if (!mAllowedSchemaFile.empty() && resource &&
        resource->getResourceIdentifierType() == xercesc::XMLResourceIdentifier::SchemaGrammar &&
        KVXMLChars::ToUTF8(resource->getSystemId()) == mAllowedSchemaFile) {
        const std::u16string path = KVXMLChars::ToUTF16(mAllowedSchemaFile);
        return new xercesc::LocalFileInputSource(path.c_str());
    }
    // Null would make Xerces open the entity itself, so an empty source is returned.
    static const XMLByte kNothing[1] = {0};
    return new xercesc::MemBufInputSource(kNothing, 0, u"KVXEntityResolver");
}
