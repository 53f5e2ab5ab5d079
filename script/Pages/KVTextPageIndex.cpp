#include "script/Pages/KVTextPageIndex.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TEKeptPageStarts.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr auto kAsLaidOut = KVFolioText::PageLayout::kAsLaidOut;

}  // namespace

void KVTextPageIndex::LayOutUpTo(int offset) {
    TextEngine::RelayoutFromOffset(mText.GetEngineRef(), offset, true);
}

int KVTextPageIndex::GetPageCount(Layout layout) {
    if (layout == Layout::kLayOut) LayOutUpTo(mText.GetTextSize());
    return mText.GetPageCount(kAsLaidOut);
}

int KVTextPageIndex::GetPageIndexAt(int offset, Layout layout) {
    if (layout == Layout::kLayOut) LayOutUpTo(offset);
    return mText.GetPageIndexAt(KVRangeSpec(offset), kAsLaidOut);
}

int KVTextPageIndex::GetPageStart(int page) {
    return mText.GetPageRange(page).start;
}

std::vector<int> KVTextPageIndex::GetPageStarts() {
    LayOutUpTo(mText.GetTextSize());
    std::vector<int> starts;
    const auto add = [&starts](const std::vector<std::int64_t>& from) {
        starts.reserve(from.size());
        for (const std::int64_t start : from) starts.push_back(static_cast<int>(start));
    };
    if (mKeeper)
        add(mKeeper->Read(mText.GetEngineRef()));
    else
        add(TextEngine::PageStarts(mText.GetEngineRef()));
    if (starts.empty()) starts.push_back(0);
    return starts;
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

// With every page start locked the rules move no break and split no sentence: the lines they
// split are broken again, as a layout of the locked pages from nothing breaks them.
void KVTextPageIndex::PagesLocked() {
    std::int64_t through = -1;
    {
        const TextEngine::MemoryLock document(mText.GetEngineRef());
        through = mText.GetPaginator().ForgetSentenceSplits(document.As<TextEngine::Document>());
    }
    if (through >= 0) LayOutUpTo(static_cast<int>(through));
}

int KVTextPageIndex::GetHighestRevisionIndex(int start, int end) {
    return KVRevisionUtils::GetHighestRevisionIndex(mText, KVGenericRange<int>(start, end));
}

std::int32_t KVTextPageIndex::GetRevisionID(int index) {
    return index < 0 ? -1 : mText.GetTextData().GetRevisionMgr().GetRevisionID(index);
}
