#include "script/Revisions/KVRevisionUtils.h"

#include <algorithm>
#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace KVRevisionUtils {

namespace {

// Revised text carries the id of its revision set as its custom style (0: none).
int HighestMarkedRevisionIndex(KVSPText& text, const KVRevisionMgr& revisions, KVGenericRange<int> range) {
    int highest = -1;
    if (range.end <= range.start) return highest;
    KVStyleRunIterator runs(text, KVRangeSpec(range));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        if (mark != 0) highest = std::max(highest, revisions.FindRevisionIndex(mark));
    }
    return highest;
}

}  // namespace

int GetHighestRevisionIndex(KVSPText& text, KVGenericRange<int> range) {
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    int highest = HighestMarkedRevisionIndex(text, revisions, range);
    if (const KVDeletionMgr* deletions = text.GetDeletionMgr())
        highest = std::max(highest, deletions->GetHighestRevisionIndex(revisions, range));
    return highest;
}

namespace {

// The latest set marked or deleted on the page. A locked page keeps the set it was locked under;
// an inserted page ("A" page) of a locked script goes by the locked page it belongs to.
int MarkedPageRevisionIndex(KVSPText& text, int page) {
    KVGenericRange<int> range = text.ResolveRange(KVPageRangeSpec(page));
    if (range.end < range.start) std::swap(range.start, range.end);
    KVLockedPageMgr& locked = text.GetTextData().GetLockedPageMgr();
    int index = -1;
    if (!locked.HasLockedPages() || locked.HasRunAt(range.start)) {
        index = GetHighestRevisionIndex(text, range);
        if (locked.HasLockedPages()) index = std::max(index, locked.GetRevisionIndexAt(range.start));
    } else {
        index = locked.GetPageRevisionIndex(page);
    }
    return index;
}

}  // namespace

// Every page belongs at least to the last full revision.
int GetPageRevisionIndex(KVSPText& text, int page) {
    if (page < 0 || page >= text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)) return -1;
    return std::max(MarkedPageRevisionIndex(text, page),
                    GetLastFullRevisionIndex(text.GetTextData().GetRevisionMgr()));
}

int GetLastFullRevisionIndex(const KVRevisionMgr& revisions) {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    for (std::size_t i = sets.size(); i-- > 0;)
        if (sets[i].GetFullRevision()) return static_cast<int>(i);
    return -1;
}

bool PageHoldsCurrentRevisions(KVSPText& text, int page) {
    if (page < 0 || page >= text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)) return false;
    const int index = MarkedPageRevisionIndex(text, page);
    return index >= 0 && index >= GetLastFullRevisionIndex(text.GetTextData().GetRevisionMgr());
}

int FindRevisionIndexByName(const KVRevisionMgr& revisions, const std::string& name) {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].GetName() == name) return static_cast<int>(i);
    return revisions.GetRevisionAt(revisions.GetActiveIndex()) ? revisions.GetActiveIndex() : -1;
}

}  // namespace KVRevisionUtils
