// The fast path of typing: the units just typed are drawn where they stand on their line, without
// a drawing pass over the changed lines.

#include "engine/edit/detail/TEEditDisplay.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawPass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/shape/TERect.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine::detail {

namespace {

// Character-information properties that widen or narrow what is drawn: a unit before the new
// ones that joins with what follows it is drawn again; a last unit that waits for the next one
// is not drawn yet.
constexpr std::uint32_t kJoinsFollowing = 0x1000;
constexpr std::uint32_t kWaitsForNext = 0x0800;

// The segment of the block's lines that holds offsetInBlock; -1 when the lines are not usable.
std::int64_t SegmentHolding(const LineRecord* lines, std::int64_t count, std::int64_t offsetInBlock) {
    std::int64_t found = -1;
    for (std::int64_t i = 0; i < count && lines[i].flags != kLineEndRecord; ++i) {
        if (lines[i].offset > offsetInBlock) break;
        found = i;
    }
    return found;
}

std::uint32_t UnitProperty(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t blockBegin,
                           std::int64_t length, std::int64_t index, std::uint32_t mask) {
    MoveRunWalker(walker, blockBegin + index);
    const StyleCharInfoProc info = walker->style ? walker->style->procs.charInfo : nullptr;
    return info ? info(doc, walker, chars, blockBegin, length, index, mask) : 0;
}

struct InPlaceDraw {
    Document* doc = nullptr;
    TextBlock* block = nullptr;
    const char16_t* chars = nullptr;
    std::int64_t length = 0;
    const LineRecord* segment = nullptr;
    const float* positions = nullptr;
};

// Draws [first, first + count) of the block (indexes in the block) on the segment.
void DrawUnits(const InPlaceDraw& d, RunWalker* walker, std::int64_t first, std::int64_t count) {
    Document* doc = d.doc;
    DrawPass pass;
    pass.doc = doc;
    pass.origin = Point{doc->port.originV - doc->visualOrigin.v, doc->port.originH - doc->visualOrigin.h};
    const std::int64_t advance = static_cast<std::int64_t>(
        d.positions[first] - d.positions[std::min<std::int64_t>(d.segment->offset, d.length)]);
    Rect rect = d.segment->rect;
    rect.left += advance;
    Rect baselineRect = rect;
    baselineRect.bottom -= d.segment->descent;
    SegmentDraw draw;
    draw.segment = d.segment;
    draw.flags = d.segment->flags;
    draw.firstIndex = first;
    draw.textOffset = d.block->begin + first;
    draw.count = count;
    draw.mode = kDrawDirect;
    draw.rect = ToPort(pass, rect);
    draw.baseline = ToPort(pass, baselineRect).bottom;
    draw.endsText = d.block->begin + first + count >= doc->textLength;
    draw.tabLeft = draw.tabRight = draw.rect.right;
    MoveRunWalker(walker, draw.textOffset);
    StyleRecord* style = walker->style;
    if (!style || !style->procs.draw) return;
    if (style->procs.installFont) style->procs.installFont(doc, style, walker->font);
    style->procs.draw(doc, walker, d.chars + first, count, nullptr, &draw);
}

void DrawOnSegment(const InPlaceDraw& d, std::int64_t first, std::int64_t count) {
    RunWalker walker;
    OpenRunWalker(d.doc->self, d.block->begin + first, &walker, WalkerParagraphs::kWithout);
    if (first > 0 &&
        UnitProperty(d.doc, &walker, d.chars, d.block->begin, d.length, first - 1, kJoinsFollowing)) {
        --first;
        ++count;
    }
    if (count > 0 &&
        UnitProperty(d.doc, &walker, d.chars, d.block->begin, d.length, first + count - 1, kWaitsForNext))
        --count;
    if (count > 0) DrawUnits(d, &walker, first, count);
    CloseRunWalker(&walker);
}

}  // namespace

bool DrawTypedUnitsInPlace(Document* doc, const StyleRecord* style, std::int64_t count) {
    (void)style;
    if (!(doc->attributes2 & kAttr2ExternalDrawing) || count <= 0) return false;
    const std::int64_t caret = GetCaretOffset(doc);
    const TextBlockLock found =
        FindTextBlock(doc, std::max<std::int64_t>(caret - 1, 0), BlockLayout::kAsIs, BlockLoad::kLoad);
    TextBlock* block = found.Get();
    const std::int64_t first = caret - count - block->begin;
    if (first < 0 || caret > block->end || !block->text || !block->lines ||
        (block->flags & (kBlockNeedsLayout | kBlockHidden)))
        return false;
    MemoryLock lines(block->lines);
    const std::int64_t k = SegmentHolding(lines.As<LineRecord>(), GetRecordCount(block->lines), first);
    if (k < 0) return false;
    MemoryRef positionsRef = nullptr;
    InPlaceDraw d;
    d.doc = doc;
    d.block = block;
    d.positions = GetCharPositions(doc, block, &positionsRef, nullptr);
    if (!d.positions) return false;
    d.segment = lines.As<LineRecord>() + k;
    MemoryLock text(block->text);
    d.chars = text.As<char16_t>();
    d.length = std::min<std::int64_t>(block->Length(), GetRecordCount(block->text));
    PortRecord* state = BeginDrawing(doc, nullptr, nullptr, true);
    DrawOnSegment(d, first, count);
    ShowCaret(doc);
    EndDrawing(doc, state);
    ReleaseCharPositions(doc, positionsRef);
    return true;
}

}  // namespace TextEngine::detail
