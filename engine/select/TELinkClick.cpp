/*
 * Offers a mouse event to the hyperlink at the selection's first offset, and answers that link's
 * start complemented, or 0 when none takes it.
 */
#include "engine/select/detail/TELinkClick.h"

#include "engine/document/TEDocument.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TESelection.h"

namespace TextEngine::detail {
namespace {

std::int64_t ClickVerb(std::int64_t verb, std::int64_t flags) {
    if (verb == kMouseUp) return kLinkClickEnded;
    return (flags & kUnitWords) ? kLinkClickedModified : kLinkClicked;
}

}  // namespace

std::int64_t ClickHyperlink(Document* doc, std::int64_t verb, std::int64_t flags, LinkList list) {
    if (!doc) return 0;
    std::int64_t first = 0;
    GetSelectionBounds(doc, &first, nullptr);
    std::int64_t start = 0;
    if (!TellLink(doc->self, list, first, ClickVerb(verb, flags), &start)) return 0;
    // Start 0 becomes -1, so a link at the very start still differs from 0.
    return ~start;
}

}  // namespace TextEngine::detail
