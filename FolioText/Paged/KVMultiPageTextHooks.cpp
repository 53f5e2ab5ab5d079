// The engine procedures through which the engine asks a paged text to draw its pages, their
// headers and footers, and where to lay text out on each page.

#include "FolioText/Paged/KVMultiPageText.h"

#include <algorithm>
#include <typeinfo>

#include "Common/Text/KVTextProcessorRegistry.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Wrapper/KVHookPatch.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/stream/TEReadDocument.h"

using namespace TextEngine;

namespace {

// The paged text whose document the engine calls back for; null for any other owner. The engine
// asks on every page it lays out, and whether an owner is a paged text depends only on its
// dynamic type (while a text is made or goes, the class being made or going), so the answer for
// the last type asked is kept in place of a cast on every call.
KVMultiPageText* PagedTextOf(const Document* doc) {
    auto* owner = static_cast<KVFolioWrapper*>(doc->owner);
    if (!owner) return nullptr;
    struct KnownType {
        const std::type_info* type = nullptr;
        bool paged = false;
    };
    thread_local KnownType known;
    const std::type_info& type = typeid(*owner);
    if (known.type != &type) known = {&type, dynamic_cast<KVMultiPageText*>(owner) != nullptr};
    return known.paged ? static_cast<KVMultiPageText*>(owner) : nullptr;
}

// The engine numbers repeating pages from 1 and gives 0 without repeating pages.
int PageIndexOf(std::int64_t page) {
    return page > 0 ? static_cast<int>(page - 1) : 0;
}

// The page area's bounds moved to the page's origin: where the page lies in the port.
KVGenericRect<int> PageRectOf(const Rect* rects, std::int64_t count, const Point* origin) {
    if (count < 1) return {};
    Rect bounds = rects[0];
    for (std::int64_t i = 1; i < count; ++i) {
        bounds.top = std::min(bounds.top, rects[i].top);
        bounds.left = std::min(bounds.left, rects[i].left);
        bounds.bottom = std::max(bounds.bottom, rects[i].bottom);
        bounds.right = std::max(bounds.right, rects[i].right);
    }
    const std::int64_t dv = origin ? origin->v : 0;
    const std::int64_t dh = origin ? origin->h : 0;
    return KVFolioUtils::EngineRectToRect(
        Rect{bounds.top + dv, bounds.left + dh, bounds.bottom + dv, bounds.right + dh});
}

// The page (from 0) of an erased area: the engine numbers its containers from 1, a page cycle of
// the page area's rectangles each.
int PageOfContainer(const Document* doc, std::int64_t container) {
    const std::int64_t perPage =
        doc->pageArea ? std::max<std::int64_t>(GetRecordCount(doc->pageArea) - 1, 1) : 1;
    return static_cast<int>((container - 1) / perPage);
}

}  // namespace

KVHookPatch KVMultiPageText::PageHooks() {
    return KVHookPatch()
        .Set(&HookTable::drawPageProc, DrawPageHook)
        .Set(&HookTable::pageDecorationProc, PageDecorationHook)
        .Set(&HookTable::progressProc, ProgressHook)
        .Set(&HookTable::pageMarginsProc, PageMarginsHook)
        .Set(&HookTable::eraseProc, ErasePageHook);
}

void KVMultiPageText::DrawPageHook(Document* doc, const TextEngine::Rect* rects, std::int64_t count,
                                   std::int64_t page, const Point* origin, std::int64_t mode,
                                   std::int64_t callNumber) {
    KVMultiPageText* text = PagedTextOf(doc);
    if (!text) return;
    KVGraphics* graphics = text->mDrawingGraphics;
    const int index = PageIndexOf(page);
    const PageKind kind =
        index + 1 >= text->GetPageCount(PageLayout::kAsLaidOut) ? PageKind::kLast : PageKind::kOther;
    const bool drawn =
        graphics && text->DrawPageExtras(*graphics, index, PageRectOf(rects, count, origin), kind);
    if (!drawn) text->GetReplacedHooks().drawPageProc(doc, rects, count, page, origin, mode, callNumber);
    if (drawn && text->IsPlainDrawing()) text->mPrintedHeaderPages.push_back(index);
}

void KVMultiPageText::PageDecorationHook(Document* doc, const TextEngine::Rect* rects, std::int64_t count,
                                         std::int64_t page, const Point* origin, std::int64_t mode,
                                         std::int64_t callNumber) {
    static_cast<void>(mode);
    static_cast<void>(callNumber);
    KVMultiPageText* text = PagedTextOf(doc);
    if (!text || !text->mDrawingGraphics) return;
    const int index = PageIndexOf(page);
    // A printed page's header and footer are drawn once, before its text.
    const std::vector<int>& drawn = text->mPrintedHeaderPages;
    if (text->IsPlainDrawing() && std::find(drawn.begin(), drawn.end(), index) != drawn.end()) return;
    text->DrawHeaderAndFooter(*text->mDrawingGraphics, index, PageRectOf(rects, count, origin));
}

void KVMultiPageText::ProgressHook(Document* doc, std::int64_t verb, std::int64_t current,
                                   std::int64_t total) {
    // The display layer shows layout progress; the paged text passes it on to the engine's own.
    const KVMultiPageText* text = PagedTextOf(doc);
    if (!text) return;
    // A finished read replaced the whole text: what its processors found before is stale.
    if (verb == TextEngine::kProgressReading && current == total)
        KVTextProcessorRegistry::GetInstance().InvalidateText(*text);
    text->GetReplacedHooks().progressProc(doc, verb, current, total);
}

bool KVMultiPageText::PageMarginsHook(Document* doc, std::int64_t page, TextEngine::Rect* insets,
                                      std::int64_t flag) {
    static_cast<void>(page);
    static_cast<void>(flag);
    KVMultiPageText* text = PagedTextOf(doc);
    if (!text) return false;
    const KVGenericDimension<int> margins = text->GetEffectiveMargins();
    text->mLaidOutInsets = margins;
    insets->top = margins.width;
    insets->bottom = margins.height;
    return true;
}

// A page starting in the pass over the lines sets the colour the engine erases its lines in, up
// to the next page; an area of a page is painted in that page's colour and the line colour kept.
void KVMultiPageText::ErasePageHook(Document* doc, std::int64_t page, const TextEngine::Rect* rect,
                                    void* target, const Point* offset, std::int64_t verb, void* data) {
    KVMultiPageText* text = PagedTextOf(doc);
    // While the text is made or goes the engine erases as it does for any document.
    const eraseProcType erase = text           ? text->GetReplacedHooks().eraseProc
                                : doc->globals ? doc->globals->defaultHooks.eraseProc
                                               : nullptr;
    if (!erase || erase == &ErasePageHook) return;
    if (!text || !text->IsDrawingPaperColors() || page < 1 ||
        (verb != kEraseContainer && verb != kErasePaintArea)) {
        erase(doc, page, rect, target, offset, verb, data);
        return;
    }
    const TextEngine::Color paper = text->EnginePaperColor(PageOfContainer(doc, page));
    if (verb == kEraseContainer) {
        doc->pageColor = paper;
        erase(doc, page, rect, target, offset, verb, data);
        return;
    }
    const TextEngine::Color lines = doc->pageColor;
    doc->pageColor = paper;
    erase(doc, page, rect, target, offset, verb, data);
    doc->pageColor = lines;
}
