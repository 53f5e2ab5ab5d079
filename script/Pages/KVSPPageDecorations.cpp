#include "script/Pages/KVSPPageDecorations.h"

#include <algorithm>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/memory/TEMemory.h"
#include "script/Text/KVSPText.h"

void KVSPPageDecorations::Follow() {
    const int pageCount = mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    std::map<int, Shown> now;
    for (const KVFolioText::Band& band : mText.GetShownBands()) {
        const int first = std::max(mText.GetPageAtDocumentY(band.top), 0);
        const int last = std::min(mText.GetPageAtDocumentY(band.bottom), pageCount - 1);
        for (int page = first; page <= last; ++page)
            if (!now.count(page)) now.emplace(page, ShownOn(page, pageCount));
    }
    for (const auto& [page, shown] : now) {
        const auto before = mShown.find(page);
        if (before != mShown.end() && !(before->second == shown)) ReportPage(page);
    }
    mShown = std::move(now);
}

void KVSPPageDecorations::NoteDrawn(const KVGraphics& graphics, int page) {
    if (page < 0 || mShown.count(page)) return;
    if (graphics.IsPrinting() || mText.IsDrawingForPrint() || mText.IsDrawingForExport()) return;
    mShown.emplace(page, ShownOn(page, mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)));
}

KVSPPageDecorations::Shown KVSPPageDecorations::ShownOn(int page, int pageCount) {
    Shown shown;
    shown.marks = mMarks.ShownOn(page);
    shown.label = mText.GetPageLabel(page);
    shown.last = page + 1 >= pageCount;
    return shown;
}

void KVSPPageDecorations::ReportPage(int page) {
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
    mText.OnLinesChanged(std::min(above.bottom, area.top), std::max(below.top, area.bottom));
}
