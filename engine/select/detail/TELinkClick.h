#pragma once
// Clicks on hyperlinks during mouse selection: the one place where mouse selection asks the link
// layer whether the selection's first offset lies in a link and lets the link's procedure handle
// the click.

#include "engine/format/TELinks.h"

#include <cstdint>

namespace TextEngine {

struct Document;

namespace detail {

// When the selection's first offset lies in a link of the list, calls the link's procedure with
// the verb (a mouse up is kLinkClickEnded; a mouse down is kLinkClickedModified for a word click,
// else kLinkClicked) and answers the complement of the link's start offset; 0 when no link holds
// the offset.
std::int64_t ClickHyperlink(Document* doc, std::int64_t verb, std::int64_t flags, LinkList list);

}  // namespace detail
}  // namespace TextEngine
