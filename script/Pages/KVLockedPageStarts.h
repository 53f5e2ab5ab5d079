#pragma once
// KVLockedPageStarts: the page-start queries and the edit following of a locked-page manager's runs.

#include <cstdint>

class KVLockedPageMgr;

// Works on the manager's page runs in page order; the first run is the page that starts at 0.
namespace KVLockedPageStarts {

// The first start of a page after the first that is set (not -1), greater than after and in
// [begin, end); -1 when the first such start is at or beyond end, or there is none.
std::int64_t NextLockedBreak(const KVLockedPageMgr& pages, std::int64_t after, std::int64_t begin,
                             std::int64_t end);
// Whether a locked page starts exactly at the offset.
bool IsLockedPageStart(const KVLockedPageMgr& pages, std::int64_t offset);
// Follows an edit of delta units at position: starts not after the position stay; an insertion
// moves the later ones on; a deletion moves starts inside the deleted stretch to the position
// and the later ones back by its length; pages left empty fold into their neighbours.
void ShiftPages(KVLockedPageMgr& pages, std::int64_t delta, std::int64_t position);

}  // namespace KVLockedPageStarts
