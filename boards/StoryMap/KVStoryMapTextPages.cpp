/*
 * Answers the story map's page queries by forwarding them to the text of one script, checking on
 * each call that script and text exist. Page starts come from an index built afresh per call, with
 * the keeper passed in so that it lasts between calls. Locked run lookups go through a cached copy
 * of those starts, refreshed when page 0 is asked for, so callers should begin a pass there.
 */
#include "boards/StoryMap/KVStoryMapTextPages.h"

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVTextPageIndex.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

bool KVStoryMapTextPages::IsReady() {
    return mScript && mScript->GetText() && !mScript->IsLoading();
}

bool KVStoryMapTextPages::IsPaginated() {
    return mScript && mScript->GetText() && mScript->GetText()->IsPaginated();
}

bool KVStoryMapTextPages::AwaitsLayout() {
    // The readiness test comes first, so the idle layout is neither asked for nor started on a
    // missing text or a loading script.
    return IsReady() && mScript->GetText()->GetLayoutWatch().LeaveLayoutToIdle();
}

int KVStoryMapTextPages::GetPageCount() {
    if (!mScript || !mScript->GetText()) return 0;
    return mScript->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
}

std::string KVStoryMapTextPages::GetPageLabel(int page) {
    // Pages count from 0, so without a text page 0 is labelled "1".
    if (!mScript || !mScript->GetText()) return std::to_string(page + 1);
    return mScript->GetText()->GetPageLabel(page).StdString();
}

bool KVStoryMapTextPages::HasLockedPages() {
    return mScript && mScript->GetText() &&
           mScript->GetText()->GetTextData().GetLockedPageMgr().HasLockedPages();
}

std::optional<KVStoryMapPageSource::LockedRun> KVStoryMapTextPages::GetLockedRun(int page) {
    if (!HasLockedPages()) return std::nullopt;
    // The page starts are read once per rebuild of the story map's pages, not once per page.
    if (page == 0 || mStarts.empty()) mStarts = GetPageStarts();
    // Between refreshes the starts are those of the last pass. With three starts, pages 0 to 2 are
    // looked up and page 3 answers none.
    if (page < 0 || page >= static_cast<int>(mStarts.size())) return std::nullopt;
    KVSPText& text = *mScript->GetText();
    const KVPageRun* run = text.GetTextData().GetLockedPageMgr().FindRunAt(mStarts[page]);
    if (!run) return std::nullopt;
    LockedRun result;
    // A run without a label of its own shows the label the text gives the page.
    result.label = run->GetLabel().empty() ? GetPageLabel(page) : run->GetLabel();
    result.inserted = run->GetLevel() > 0;
    return result;
}

std::vector<int> KVStoryMapTextPages::GetPageStarts() {
    // Without a text there is still one start, at 0, although the page count is then 0.
    if (!mScript || !mScript->GetText()) return {0};
    return KVTextPageIndex(*mScript->GetText(), &mKeeper).GetPageStarts();
}

int KVStoryMapTextPages::GetTextLength() {
    return mScript && mScript->GetText() ? mScript->GetText()->GetTextSize() : 0;
}

KVGenericRange<int> KVStoryMapTextPages::GetSelection() {
    if (!mScript || !mScript->GetText()) return {0, 0};
    return mScript->GetText()->GetSelection();
}

std::optional<std::pair<std::uint64_t, int>> KVStoryMapTextPages::GetLabelKey() {
    if (!mScript || !mScript->GetText() || HasLockedPages()) return std::nullopt;
    KVSPText& text = *mScript->GetText();
    return std::make_pair(text.GetPageLabelProcsSerial(), text.GetMultiPageData().headerMgr.startingPage);
}
