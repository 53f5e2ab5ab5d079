#pragma once
// KVTreeXMLFastReader: parses the common document straight into a KVTreeXML tree with pugixml.

#include <cstddef>
#include <optional>

#include "xml/Cursor/detail/KVTreeXMLReader.h"

// The documents the format writes are UTF-8, without a document type, of characters XML allows
// and of the five predefined entities and character references: pugixml parses those some ten
// times faster than Xerces-C and gives the nodes its DOM gave. Anything else (another encoding,
// a document type, a character or reference XML refuses, a second root, text beside the root,
// a name XML refuses, an attribute given twice, a parse error, nesting past the readers' depth)
// is not decided here: it answers nothing and the full parser (KVTreeXMLReader's SAX2 reader)
// gives the verdict. A document past the parse limits (KVXMLParseLimits: an attribute or a
// count of nodes too large, pugixml's memory past its budget) is refused here, as any parser
// would refuse it: the answer is then a parse without a document.
namespace KVTreeXMLFastReader {

std::optional<KVTreeXMLReader::Parsed> Parse(const void* bytes, std::size_t count);

}  // namespace KVTreeXMLFastReader
