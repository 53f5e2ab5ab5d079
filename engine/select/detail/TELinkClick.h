#pragma once
// Clicks on hyperlinks during mouse selection: the one place where mouse selection asks the link
// layer whether the selection's first offset lies in a link and lets the link's procedure handle
// the click.

#include <cstdint>

namespace TextEngine {

struct Document;

namespace detail {

enum class LinkList : bool { kSources = false, kTargets = true };

// When the selection's first offset lies in a link of the list, calls the link's procedure with
// the verb (kMouseUp stays 2; a mouse down is 1 for a word click, else 0) and answers the
// complement of the link's start offset; 0 when no link holds the offset.
std::int64_t ClickHyperlink(Document* doc, std::int64_t verb, std::int64_t flags, LinkList list);

}  // namespace detail
}  // namespace TextEngine
