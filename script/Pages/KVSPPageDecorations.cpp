#include "script/Pages/KVSPPageDecorations.h"

#include <algorithm>
#include <cstdio>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/memory/TEMemory.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

KVSPPageDecorations::FollowKey KVSPPageDecorations::FollowKeyNow() {
    FollowKey key;
    key.text = KVSPTextStamp::Of(mText);
    key.layout = TextEngine::GetLayoutStamp(mText.GetEngineRef());
    for (const KVFolioTextLayoutWatch::Band& band : mText.GetLayoutWatch().GetShownBands())
        key.bands.emplace_back(band.top, band.bottom);
    key.pageCount = mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    key.labelProcs = mText.GetPageLabelProcsSerial();
    key.startingPage = mText.GetMultiPageData().headerMgr.startingPage;
    key.lockedRuns = mText.GetTextData().GetLockedPageMgr().GetPageRuns().size();
    for (const KVFolioTextLayoutWatch::Band& band : mText.GetLayoutWatch().GetShownBands()) {
        const int first = std::max(mText.GetPageAtDocumentY(band.top), 0);
        const int last = std::min(mText.GetPageAtDocumentY(band.bottom), key.pageCount - 1);
        for (int page = first; page <= last; ++page)
            key.sceneNumbers.push_back(mMarks.SceneNumberShownOn(page));
    }
    return key;
}

void KVSPPageDecorations::Follow() {
    // Page breaks a typed key left waiting still move lines between pages: the decorations are
    // compared once they ran (the view follows them then).
    if (TextEngine::HasWaitingPageBreaks(mText.GetEngineRef())) return;
    FollowKey key = FollowKeyNow();
    if (mFollowed == key) return;
    mFollowed = std::move(key);
    const int pageCount = mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    std::map<int, Seen> now;
    for (const KVFolioTextLayoutWatch::Band& band : mText.GetLayoutWatch().GetShownBands()) {
        const int first = std::max(mText.GetPageAtDocumentY(band.top), 0);
        const int last = std::min(mText.GetPageAtDocumentY(band.bottom), pageCount - 1);
        for (int page = first; page <= last; ++page)
            if (!now.count(page)) now.emplace(page, SeenOn(page, pageCount));
    }
    for (const auto& [page, seen] : now) {
        const auto before = mShown.find(page);
        if (before == mShown.end()) continue;
        switch (ChangeBetween(before->second, seen)) {
            case Change::kNone:
                break;
            case Change::kTextBottom:
                ReportPage(page,
                           std::min(before->second.shown.marks.textBottom, seen.shown.marks.textBottom));
                break;
            case Change::kWhole:
                ReportPage(page);
                break;
        }
    }
    mShown = std::move(now);
}

// The bottom of a page's text places only its bottom marks. On a page whose text only grew or
// shrank in place (no text came onto it or left it across its ends) and that shows the same
// otherwise, the band from the higher of the two text bottoms down is all that changed beyond the
// lines the layout repaints: a letter that makes a speech take one more line repaints from its
// line down and moves the "(MORE)" below it, not the page above it.
KVSPPageDecorations::Change KVSPPageDecorations::ChangeBetween(const Seen& before, const Seen& now) {
    if (before.shown == now.shown) return Change::kNone;
    const int grown = now.length - before.length;
    const bool inPlace = before.start >= 0 && before.nextStart >= 0 && now.start == before.start &&
                         now.nextStart - before.nextStart == grown;
    if (!inPlace) return Change::kWhole;
    Shown moved = before.shown;
    moved.marks.textBottom = now.shown.marks.textBottom;
    return moved == now.shown ? Change::kTextBottom : Change::kWhole;
}

void KVSPPageDecorations::NoteDrawn(const KVGraphics& graphics, int page) {
    if (page < 0 || mShown.count(page)) return;
    if (graphics.IsPrinting() || mText.IsDrawingForPrint() || mText.IsDrawingForExport()) return;
    mShown.emplace(page, SeenOn(page, mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)));
}

KVSPPageDecorations::Seen KVSPPageDecorations::SeenOn(int page, int pageCount) {
    Seen seen;
    seen.shown = ShownOn(page, pageCount);
    seen.start = mText.GetPageStartOffset(page);
    seen.nextStart = page + 1 < pageCount ? mText.GetPageStartOffset(page + 1) : mText.GetTextLength();
    seen.length = mText.GetTextLength();
    return seen;
}

KVSPPageDecorations::Shown KVSPPageDecorations::ShownOn(int page, int pageCount) {
    Shown shown;
    shown.marks = mMarks.ShownOn(page);
    shown.label = mText.GetPageLabel(page);
    shown.last = page + 1 >= pageCount;
    return shown;
}

void KVSPPageDecorations::ReportPage(int page, std::optional<int> fromTextBottom) {
    TextEngine::Rect above{};
    TextEngine::Rect area{};
    TextEngine::Rect below{};
    {
        const TextEngine::MemoryLock lock(mText.GetEngineRef());
        const TextEngine::Document* doc = lock.As<TextEngine::Document>();
        if (!TextEngine::ContainerRect(doc, page, &area)) return;
        if (page == 0 || !TextEngine::ContainerRect(doc, page - 1, &above))
            above.bottom = area.top - area.bottom;
        if (!TextEngine::ContainerRect(doc, page + 1, &below))
            below.top = area.bottom + (area.bottom - area.top);
    }
    const std::int64_t top = fromTextBottom ? area.top + *fromTextBottom : std::min(above.bottom, area.top);
    mText.OnLinesChanged(top, std::max(below.top, area.bottom));
}
