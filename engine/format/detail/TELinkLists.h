#pragma once
// Pieces shared by the link operations: the list a LinkList names, searches over an ordered list
// and the names of link records (inline below 64 units, else in a nameRef).

#include "engine/document/TEDocumentLists.h"
#include "engine/format/TELinks.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <string>

namespace TextEngine::detail {

// The document's list (may be null for a document without one).
MemoryRef LinkListOf(const Document* doc, LinkList list);

// Index of the first record whose end lies after offset (the end marker when no link does); -1
// for an empty or missing list.
std::int64_t FirstLinkEndingAfter(MemoryRef links, std::int64_t offset);
// Index of the link (never the end marker) with start <= offset < end, -1 when none.
std::int64_t LinkHolding(MemoryRef links, std::int64_t offset);

// The link's name; a nameRef is read up to its terminator or its last unit.
std::u16string LinkName(const LinkRecord& link);
// Stores name in the record: inline with its terminator below 64 units, else in a new nameRef of
// the document's memory (length + 1 units). The record's old name must have been freed.
void StoreLinkName(Document* doc, LinkRecord* link, const std::u16string& name);
// Frees a nameRef and clears the inline name.
void FreeLinkName(LinkRecord* link);

// Lays out [from, to) again and redraws the whole text in mode 5.
void RedrawAllText(Document* doc, std::int64_t from, std::int64_t to);

}  // namespace TextEngine::detail
