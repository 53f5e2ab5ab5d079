// Keeping link offsets in step with insertions and deletions.

#include "engine/format/TELinks.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TELinkLists.h"

#include <algorithm>
#include <string>

namespace TextEngine {
namespace {

// Where an offset after the edit point goes: by delta, and on deletion never before the edit
// point, so an offset that lay in the removed units ends at their start.
std::int64_t Moved(std::int64_t value, std::int64_t offset, std::int64_t delta) {
    const std::int64_t moved = value + delta;
    return delta < 0 ? std::max(moved, offset) : moved;
}

// A link whose text was deleted leaves its list after its procedure was told.
void RemoveDeletedLink(Document* doc, MemoryRef links, std::int64_t index) {
    LinkRecord link;
    GetRecord(links, index, &link);
    if (link.proc) {
        const std::u16string name = detail::LinkName(link);
        link.proc(doc, &link, kLinkDeleted, link.start, name.c_str());
    }
    DisposeMemoryIfAny(link.nameRef);
    DeleteRecords(links, index, 1);
}

// Moves a link ending after the edit point; answers false when the deletion took all of its text.
bool MoveLink(LinkRecord* link, bool marker, std::int64_t offset, std::int64_t delta) {
    const std::int64_t removedEnd = offset - delta;
    // Only the end marker outlives the deletion of all of its units: a link deleted up to the
    // end of the text goes like any other.
    const bool removed = delta < 0 && !marker && link->start >= offset && link->end <= removedEnd;
    if (removed) return false;
    if (delta > 0 ? link->start >= offset : link->start > offset)
        link->start = Moved(link->start, offset, delta);
    link->end = Moved(link->end, offset, delta);
    return true;
}

}  // namespace

void AdjustLinks(Document* doc, LinkList list, std::int64_t offset, std::int64_t delta) {
    MemoryRef links = detail::LinkListOf(doc, list);
    if (!links || delta == 0) return;
    // Every record is looked at: overlapping links need not keep their ends in order.
    std::int64_t i = 0;
    while (i < GetRecordCount(links)) {
        const bool marker = i == GetRecordCount(links) - 1;
        bool kept = true;
        {
            MemoryLock lock(links);
            LinkRecord* link = &lock.As<LinkRecord>()[i];
            if (link->end > offset) kept = MoveLink(link, marker, offset, delta);
        }
        if (kept) {
            ++i;
        } else {
            RemoveDeletedLink(doc, links, i);
        }
    }
}

}  // namespace TextEngine
