#include "script/Pages/KVTextPageIndex.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/text/TEOffsetQueries.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

KVFolioText::PageLayout TextLayout(KVPageIndexProvider::Layout layout) {
    return layout == KVPageIndexProvider::Layout::kLayOut ? KVFolioText::PageLayout::kLayOut
                                                          : KVFolioText::PageLayout::kAsLaidOut;
}

}  // namespace

int KVTextPageIndex::GetPageCount(Layout layout) {
    return mText.GetPageCount(TextLayout(layout));
}

int KVTextPageIndex::GetPageIndexAt(int offset, Layout layout) {
    return mText.GetPageIndexAt(KVRangeSpec(offset), TextLayout(layout));
}

int KVTextPageIndex::GetPageStart(int page) {
    return mText.ResolveRange(KVPageRangeSpec(page)).start;
}

int KVTextPageIndex::GetTextLength() {
    return mText.GetTextSize();
}

int KVTextPageIndex::GetFirstPageNumber() {
    return mText.GetMultiPageData().headerMgr.startingPage + 1;
}

int KVTextPageIndex::GetSelectionParagraphStart() {
    return mText
        .ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVSelectionRangeSpec()))
        .start;
}

// Every block is laid out again, so that moved page starts take effect on all later pages too;
// the stretch asked for is laid out now, the rest when it is next needed.
void KVTextPageIndex::Repaginate(int, int end) {
    TextEngine::InvalidateAll(mText.GetEngineRef(), false, true);
    mText.LayoutUpTo(KVPositionSpec(end));
}

int KVTextPageIndex::GetHighestRevisionIndex(int start, int end) {
    int highest = GetHighestMarkedRevisionIndex(start, end);
    if (const KVDeletionMgr* deletions = mText.GetDeletionMgr())
        highest = std::max(highest, deletions->GetHighestRevisionIndex(mText.GetTextData().GetRevisionMgr(),
                                                                       KVGenericRange<int>(start, end)));
    return highest;
}

// Revised text carries the id of its revision set as its custom style.
int KVTextPageIndex::GetHighestMarkedRevisionIndex(int start, int end) {
    if (end <= start) return -1;
    const KVRevisionMgr& revisions = mText.GetTextData().GetRevisionMgr();
    int highest = -1;
    KVStyleRunIterator runs(mText, KVRangeSpec(start, end));
    while (const KVStyleRun* run = runs.Next()) {
        const int style = run->GetCustomStyle();
        if (style > 0) highest = std::max(highest, revisions.FindRevisionIndex(style));
    }
    return highest;
}

std::int32_t KVTextPageIndex::GetRevisionID(int index) {
    return index < 0 ? -1 : mText.GetTextData().GetRevisionMgr().GetRevisionID(index);
}
