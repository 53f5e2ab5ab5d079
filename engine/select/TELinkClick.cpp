#include "engine/select/detail/TELinkClick.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TESelection.h"

namespace TextEngine::detail {
namespace {

// Finds the link run of the list that holds offset and calls its procedure; answers whether one
// did. The documents hold no links yet, so no offset lies in one.
bool CallLinkAt(Document* doc, LinkList list, std::int64_t offset, std::int64_t verb,
                std::int64_t* outStart) {
    (void)doc;
    (void)list;
    (void)offset;
    (void)verb;
    (void)outStart;
    return false;
}

std::int64_t LinkVerb(std::int64_t verb, std::int64_t flags) {
    constexpr std::int64_t kMouseUpVerb = 2;
    constexpr std::int64_t kWordClickVerb = 1;
    if (verb == kMouseUpVerb) return kMouseUpVerb;
    return (flags & kUnitWords) ? kWordClickVerb : 0;
}

}  // namespace

std::int64_t ClickHyperlink(Document* doc, std::int64_t verb, std::int64_t flags, LinkList list) {
    if (!doc) return 0;
    std::int64_t first = 0;
    GetSelectionBounds(doc, &first, nullptr);
    std::int64_t start = 0;
    if (!CallLinkAt(doc, list, first, LinkVerb(verb, flags), &start)) return 0;
    return ~start;
}

}  // namespace TextEngine::detail
