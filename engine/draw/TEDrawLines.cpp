#include "engine/draw/TEDraw.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/detail/TEDrawPass.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/shape/TERect.h"

#include <algorithm>
#include <iterator>

namespace TextEngine {
namespace detail {
namespace {

constexpr std::uint16_t kTabIndexMask = 0x1FFF;
constexpr std::uint16_t kTabAnswerBit = 0x8000;

std::int64_t LineMode(const LineRecord* lines, std::int64_t first, std::int64_t last, std::int64_t mode) {
    if (mode == kDrawPreferred) mode = kDrawDirect;
    if (mode == kDrawDirect) {
        for (std::int64_t k = first; k < last; ++k)
            if (lines[k].flags & 0x0020) return kDrawLineByLine;
    }
    return mode;
}

// The band of the line across its container, filled with the page colour in modes 5 to 7.
void FillLineBand(DrawPass& pass, const LineRecord& line) {
    Rect band = line.rect;
    Rect container{};
    if (ContainerRect(pass.doc, line.container, &container)) {
        band.left = std::min(band.left, container.left);
        band.right = std::max(band.right, container.right);
    }
    const Rect portBand = ToPort(pass, band);
    PortErase(pass.doc, &portBand);
}

// Where the units of segment k end: the next record's offset, held to the block.
std::int64_t SegmentEnd(const LineRecord* lines, std::int64_t count, std::int64_t k, std::int64_t length) {
    if (k + 1 < count) return std::clamp<std::int64_t>(lines[k + 1].offset, lines[k].offset, length);
    return length;
}

void DrawTabLeader(DrawPass& pass, RunWalker* walker, const LineRecord& segment, SegmentDraw* draw) {
    static const TabStop kNoTab{};
    const TabStop* tab = &kNoTab;
    if (walker->paragraph && (segment.tabInfo & kTabAnswerBit)) {
        const std::int64_t index = segment.tabInfo & kTabIndexMask;
        if (index < walker->paragraph->tabCount && index < kMaxTabStops)
            tab = &walker->paragraph->tabs[index];
    }
    if (walker->paragraph && walker->paragraph->procs.tabDraw)
        walker->paragraph->procs.tabDraw(pass.doc, walker, tab, draw);
}

// Whether two styles give the same font: the same font index, size and style values (the colours
// aside).
bool AsksForTheSameFont(const StyleRecord& a, const StyleRecord& b) {
    return a.fontIndex == b.fontIndex && a.pointSize == b.pointSize &&
           std::equal(std::begin(a.styleValues), std::end(a.styleValues), std::begin(b.styleValues));
}

// Opens the port's batch of a line's runs for the scope (PortOpenLineBatch), the line's rows
// given.
struct LineBatchScope {
    explicit LineBatchScope(const Rect& line) {
        PortOpenLineBatch();
        PortSetLineBand(line);
    }
    ~LineBatchScope() { PortCloseLineBatch(); }
    LineBatchScope(const LineBatchScope&) = delete;
    LineBatchScope& operator=(const LineBatchScope&) = delete;
};

// The font of the walker's style installed, and noted as the current one when the port
// installed it.
void InstallWalkerFont(DrawPass& pass, RunWalker* walker) {
    StyleRecord* style = walker->style;
    if (!style) return;
    style->procs.installFont(pass.doc, style, walker->font);
    pass.installedStyle = style->procs.installFont == &InstallStyleFont ? style : nullptr;
    pass.installedMark = PortFontInstalls();
}

// Whether the font the line drawing installed last is the style's and still the current one.
bool StyleFontStands(const DrawPass& pass, const StyleRecord* style) {
    return pass.installedStyle == style && pass.installedMark == PortFontInstalls();
}

void DrawSegment(DrawPass& pass, TextBlock* block, const LineRecord* lines, std::int64_t count,
                 std::int64_t k, std::int64_t lineLast, const char16_t* chars, std::int64_t length,
                 RunWalker* walker, std::int64_t mode) {
    Document* doc = pass.doc;
    const LineRecord& segment = lines[k];
    const std::int64_t start = std::min<std::int64_t>(segment.offset, length);
    const std::int64_t stop = SegmentEnd(lines, count, k, length);
    const std::int64_t textOffset = block->begin + start;
    if (MoveRunWalker(walker, textOffset) || (doc->attributes & kAttrScaledView))
        InstallWalkerFont(pass, walker);
    SegmentDraw draw;
    draw.segment = &segment;
    draw.flags = segment.flags;
    draw.firstIndex = start;
    draw.textOffset = textOffset;
    draw.mode = mode;
    draw.extra = LineExtraWidth(&segment);
    draw.endsText = block->begin + stop >= doc->textLength;
    Rect baselineRect = segment.rect;
    baselineRect.bottom -= segment.descent;
    draw.rect = ToPort(pass, segment.rect);
    draw.baseline = ToPort(pass, baselineRect).bottom;
    draw.units = stop - start;
    draw.count = DrawableUnitCount(doc, walker, chars + start, textOffset, draw.units);
    draw.tabLeft = draw.rect.right;
    draw.tabRight = draw.rect.right;
    if (k + 1 < lineLast) draw.tabRight = std::max(draw.rect.right, ToPort(pass, lines[k + 1].rect).left);

    StyleRecord* style = walker->style;
    if (draw.count > 0 && style && style->procs.draw) {
        // A run drawn by other means than the port's (an embedded object) goes over the line's
        // runs before it, as they would have been drawn alone.
        if (style->procs.draw != &PortDrawRun) PortFlushLineBatch();
        StyleRecord drawn = *style;
        if (doc->hooks.drawStyleProc(doc, walker, textOffset, draw.count, &drawn)) {
            // Drawn in the hook's style, then the run's own is put back for what follows. A copy
            // that asks for another font (other style values) names no shared font entry, so its
            // own face is installed; one that changed colours only shares the run's face.
            if (!AsksForTheSameFont(drawn, *style)) {
                drawn.procValue1 = 0;
                draw.decorationFont = true;
            }
            walker->style = &drawn;
            // The port's run drawing installs its style's font itself.
            if (drawn.procs.draw != &PortDrawRun) drawn.procs.installFont(doc, &drawn, walker->font);
            drawn.procs.draw(doc, walker, chars + start, draw.count, nullptr, &draw);
            walker->style = style;
            InstallWalkerFont(pass, walker);
        } else {
            draw.fontInstalled = StyleFontStands(pass, style);
            style->procs.draw(doc, walker, chars + start, draw.count, nullptr, &draw);
        }
    }
    // The marks of invisible characters get the draw procedure's values, also for a segment
    // with nothing to draw (a lone paragraph break still shows its mark).
    if ((doc->attributes & kAttrInvisibles) && !(doc->attributes & kAttrPrinting))
        doc->hooks.drawInvisiblesProc(doc, walker, chars + start, draw.count, nullptr, &draw);
    if (segment.flags & kLineEndsAtTab) DrawTabLeader(pass, walker, segment, &draw);
}

}  // namespace

Rect ToPort(const DrawPass& pass, const Rect& documentRect) {
    Rect rect = documentRect;
    ScaleDrawRect(pass.doc, &rect);
    OffsetRect(&rect, pass.origin.h, pass.origin.v);
    return rect;
}

LineRecord LineUnion(const LineRecord* lines, std::int64_t first, std::int64_t last) {
    LineRecord line = lines[first];
    for (std::int64_t k = first + 1; k < last; ++k) {
        const Rect& r = lines[k].rect;
        line.rect.top = std::min(line.rect.top, r.top);
        line.rect.left = std::min(line.rect.left, r.left);
        line.rect.bottom = std::max(line.rect.bottom, r.bottom);
        line.rect.right = std::max(line.rect.right, r.right);
        line.flags |= lines[k].flags & (kLineLastSegment | kLineEndsWithAnyBreak);
    }
    return line;
}

void DrawLine(DrawPass& pass, TextBlock* block, const LineRecord* lines, std::int64_t lineCount,
              std::int64_t first, std::int64_t last, const char16_t* chars, std::int64_t length,
              RunWalker* walker) {
    Document* doc = pass.doc;
    std::int64_t mode = LineMode(lines, first, last, pass.mode);
    if (mode >= kDrawLineByLine && mode <= kDrawLineByLineNoPages2) {
        FillLineBand(pass, LineUnion(lines, first, last));
        mode = kDrawDirectNoPages;
    }
    // A line going on in the run the line before ended in keeps the font installed for it.
    const bool moved =
        MoveRunWalker(walker, block->begin + std::min<std::int64_t>(lines[first].offset, length));
    if (moved || (doc->attributes & kAttrScaledView) || !StyleFontStands(pass, walker->style))
        InstallWalkerFont(pass, walker);
    const Rect lineRect = ToPort(pass, LineUnion(lines, first, last).rect);
    {
        // The line's runs are drawn together once the last is laid down, before the line's hook.
        const LineBatchScope batch(lineRect);
        for (std::int64_t k = first; k < last; ++k) {
            if (lines[k].flags & kLineHidden) continue;
            DrawSegment(pass, block, lines, lineCount, k, last, chars, length, walker, mode);
        }
    }
    const std::int64_t lineStart = block->begin + std::min<std::int64_t>(lines[first].offset, length);
    const std::int64_t lineEnd = block->begin + SegmentEnd(lines, lineCount, last - 1, length);
    doc->hooks.lineDrawnProc(doc, walker, lineStart, lineEnd, block, &lines[first], &lines[last - 1],
                             &lineRect, mode);
}

}  // namespace detail

std::int64_t DrawableUnitCount(Document* doc, RunWalker* walker, const char16_t* chars,
                               std::int64_t textOffset, std::int64_t count) {
    if (count <= 0 || !walker || !walker->style) return std::max<std::int64_t>(count, 0);
    const StyleRecord* style = walker->style;
    if (style->charUnitsMinusOne == 0 && style->procs.charInfo &&
        (style->procs.charInfo(doc, walker, chars, textOffset, count, count - 1, kCharControl) &
         kCharControl))
        return count - 1;
    return count;
}

}  // namespace TextEngine
