#pragma once
// KVXMLSchemaLocation: which schema file a document check may read.

#include <string>

namespace KVXMLSchemaLocation {

// The absolute path of the schema that `location` names when it is a regular local file inside
// the schema folder of KVXMLFactory (a relative location is taken inside that folder); empty for
// anything else: a web address or other URL, a file outside the folder, a missing file.
std::string FindBundledSchema(const std::string& location);

}  // namespace KVXMLSchemaLocation
