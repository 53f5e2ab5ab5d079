#pragma once
// KVXMLElementEnd: where an element of a parsed document's bytes ends.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xml/Cursor/detail/KVTreeXMLFastReader.h"

namespace KVXMLElementEnd {

// The offset just past the element whose start tag's "<" stands at `start` in the bytes of a
// document a parser took: past its "/>" or the ">" of its end tag. Start tags are passed with
// their quoted values (which may hold ">" and "/"), comments, CDATA sections and processing
// instructions whole; a text holds no "<". npos when the bytes end first or `start` is no "<".
std::size_t Find(std::string_view bytes, std::size_t start);

// The same for an element of the one-pass parse's table, from the table: past the last node below
// the element (the places of most nodes are in the bytes), only the end tags after it are read.
// A last node whose place is not in the bytes (a text holding a reference) has Find read the
// element from its start.
std::size_t Find(const KVTreeXMLFastReader::Parsed& parsed, std::int32_t element);

}  // namespace KVXMLElementEnd
