#include "engine/document/detail/TEDocumentExtent.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TELinesChanged.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine {
namespace {

constexpr std::int64_t kAttrExclusionInExtent = 0x100;
// docInfo bit 2: the page rectangles are fixed and do not follow the text.
constexpr std::int64_t kFixedPages = kBreakAtBreakChars;
constexpr std::uint32_t kNotSimpleArea =
    kShapeUnevenHeights | kShapeStartsAbovePrevious | kShapeOverlapsPrevious | kShapeHasEmptyComponent;

struct TextSpan {
    std::int64_t firstTop = 0;
    std::int64_t lastBottom = 0;      // the last block's bottom
    std::int64_t greatestBottom = 0;  // the lowest block bottom of the text
};

TextSpan SpanOfBlocks(Document* doc, bool wantGreatest) {
    TextSpan span;
    const std::int64_t count = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    if (count == 0) return span;
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    span.firstTop = blocks[0].bounds.top;
    span.lastBottom = span.greatestBottom = blocks[count - 1].bounds.bottom;
    if (wantGreatest) {
        for (std::int64_t i = 0; i < count; ++i)
            span.greatestBottom = std::max(span.greatestBottom, blocks[i].bounds.bottom);
    }
    return span;
}

// With repeating pages the rectangles are one page of the cycle, whose height is the repeat
// period: the text bottom lies pages further down and must not be written into it.
bool LastRectFollowsText(const Document* doc) {
    return !(doc->docInfo.flags & (kFixedPages | kPagesRepeatDown | kPagesRepeatRight)) &&
           ShapeRectCount(doc->pageArea) > 0;
}

// The page area's last rectangle ends at the text bottom (at least 1 unit high); answers whether
// it changed.
bool FitLastPageRect(Document* doc, std::int64_t textBottom) {
    const std::int64_t last = GetRecordCount(doc->pageArea) - 1;
    MemoryLock lock(doc->pageArea);
    Rect& rect = lock.As<Rect>()[last];
    const std::int64_t bottom = std::max(textBottom, rect.top + 1);
    if (rect.bottom == bottom) return false;
    rect.bottom = bottom;
    return true;
}

}  // namespace

void LayOutLastBlock(Document* doc) {
    const std::int64_t count = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    if (count == 0) return;
    MemoryLock lock(doc->blocks);
    ComputeLines(doc, &lock.As<TextBlock>()[count - 1], nullptr, false);
}

bool StyledInsertionActive(const Document* doc) {
    return doc && doc->styledInsertHandler != nullptr;
}

void CopyPageBoundsToExtent(Document* doc) {
    if (!doc) return;
    Rect bounds{};
    GetShapeBounds(doc->pageArea, &bounds);
    doc->extent.top = bounds.top;
    doc->extent.left = bounds.left;
    doc->extent.right = bounds.right;
}

void CopyPageBoundsToExtent(MemoryRef document) {
    if (!document) return;
    MemoryLock lock(document);
    CopyPageBoundsToExtent(lock.As<Document>());
}

void ComputeDocumentExtent(Document* doc, LastBlockLayout layout) {
    if (!doc || !doc->blocks) return;
    if (layout == LastBlockLayout::kLayOutAgain) LayOutLastBlock(doc);
    const bool simpleArea = (ClassifyShape(doc->pageArea) & kNotSimpleArea) == 0;
    const TextSpan span = SpanOfBlocks(doc, !simpleArea);
    const std::int64_t textBottom = simpleArea ? span.lastBottom : span.greatestBottom;
    doc->firstLineTop = span.firstTop;
    // Where the text now ends, the pages after its old end and its new one come or go. A move
    // that cannot be told now (inside a page-break procedure) waits: textBottom stays the bottom
    // last told, and the next extent update tells the whole move.
    if (span.lastBottom != doc->textBottom && detail::LinesChangedAreTold(doc)) {
        detail::ReportLinesChanged(doc, std::min(span.lastBottom, doc->textBottom), kLinesChangedToEnd);
        doc->textBottom = span.lastBottom;
    }
    if (LastRectFollowsText(doc) && FitLastPageRect(doc, textBottom)) RecomputeShapeBounds(doc->pageArea);
    // Taken from the page bounds each time: the page area may have been written without the
    // area setters, and an exclusion that moved away must leave the extent.
    CopyPageBoundsToExtent(doc);
    doc->extent.bottom = textBottom;
    if (doc->attributes & kAttrExclusionInExtent) {
        Rect exclusion{};
        GetShapeBounds(doc->exclusionArea, &exclusion);
        UnionRect(&doc->extent, &exclusion, &doc->extent);
    }
}

void ComputeDocumentExtent(MemoryRef document, LastBlockLayout layout) {
    if (!document) return;
    MemoryLock lock(document);
    ComputeDocumentExtent(lock.As<Document>(), layout);
}

}  // namespace TextEngine
