#include "engine/draw/TEDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/detail/TEDrawPass.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <optional>

namespace TextEngine {

using detail::DrawingBracketScope;
using detail::DrawPass;

namespace {

bool IsDrawingEnabled(const Document* doc) {
    return (doc->attributes2 & kAttr2ExternalDrawing) != 0;
}

bool SuppressesPages(std::int64_t mode) {
    return mode == kDrawDirectNoPages || mode == kDrawDirectNoPages2 || mode == kDrawLineByLineNoPages ||
           mode == kDrawLineByLineNoPages2;
}

bool SetsDrawingPages(std::int64_t mode) {
    return mode >= kDrawLineByLine && mode <= kDrawBracketedNoPages2;
}

bool HasSelectedRange(const Document* doc) {
    return doc->selectionRangeCount > 0;
}

SelectionPoint* CaretPoint(Document* doc, MemoryLock& lock) {
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return nullptr;
    return lock.As<SelectionPoint>();
}

// Everything a pass changes in the document, put back on every exit (failures included): the
// drawing state, the visual origin, the drawing bracket and attribute bit 20.
class PassScope {
public:
    PassScope(Document* doc, PortRecord* state, const Point* offset)
        : mDoc(doc), mSavedPort(doc->port), mSavedOrigin(doc->visualOrigin) {
        if (state) doc->port = *state;
        if (offset) {
            doc->visualOrigin.v -= offset->v;
            doc->visualOrigin.h -= offset->h;
        }
    }
    ~PassScope() {
        mBracket.reset();  // closed on the pass's port, before the saved one comes back
        mDoc->attributes &= ~kAttrDrawingPages;
        mDoc->port = mSavedPort;
        mDoc->visualOrigin = mSavedOrigin;
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

    void OpenBracket() { mBracket.emplace(mDoc); }

private:
    Document* mDoc;
    PortRecord mSavedPort;
    Point mSavedOrigin;
    std::optional<DrawingBracketScope> mBracket;
};

Rect ShapeBoundsOr(Shape shape, Shape fallback) {
    Rect bounds{};
    Shape source = shape ? shape : fallback;
    if (source && GetRecordCount(source) > 0) GetShapeBounds(source, &bounds);
    return bounds;
}

bool LineIsEndRecord(const LineRecord& line) {
    return line.flags == kLineEndRecord;
}

// Index after the last segment of the line starting at first (never past count).
std::int64_t LineEndIndex(const LineRecord* lines, std::int64_t count, std::int64_t first) {
    std::int64_t k = first;
    while (k < count && !LineIsEndRecord(lines[k]) && !(lines[k].flags & kLineLastSegment)) ++k;
    return std::min(k + 1, count);
}

// One eraseProc call about a container's whole page (port coordinates).
void CallEraseForContainer(DrawPass& pass, std::int64_t container, std::int64_t verb) {
    Document* doc = pass.doc;
    Rect page{};
    if (container < 0 || !ContainerRect(doc, container, &page)) return;
    page = detail::ToPort(pass, page);
    const Point pageOrigin = ContainerPageOrigin(doc, container, &pass.origin);
    doc->hooks.eraseProc(doc, container + 1, &page, &doc->port, &pageOrigin, verb, nullptr);
}

// The container's page through eraseProc: begin it (verb 0), then verb 3.
void StartContainer(DrawPass& pass, std::int64_t container) {
    CallEraseForContainer(pass, container, kEraseBegin);
    CallEraseForContainer(pass, container, kEraseContainer);
}

void FinishContainer(DrawPass& pass) {
    CallEraseForContainer(pass, pass.container, kEraseEnd);
}

// Whether what lies right of the clip is past it: only when the pages stand side by side. Where
// they stack down, a line right of a narrow clip (a transition at a high zoom) is only out of
// sight, and the lines after it may be in view.
bool RightIsPastClip(const DrawPass& pass) {
    return (pass.doc->docInfo.flags & kPagesRepeatRight) != 0;
}

// Whether a rectangle (port coordinates) lies wholly past the clip: below it, or right of it
// where the pages stand side by side.
bool BeyondClip(const DrawPass& pass, const Rect& rect) {
    return rect.top >= pass.clipBounds.bottom ||
           (RightIsPastClip(pass) && rect.left >= pass.clipBounds.right);
}

bool FitsClip(const DrawPass& pass, const Rect& line) {
    return line.bottom <= pass.clipBounds.bottom &&
           (!RightIsPastClip(pass) || line.left < pass.clipBounds.right);
}

bool MeetsClip(const DrawPass& pass, const Rect& line) {
    Rect common{};
    Rect band = line;
    if (band.right <= band.left) band.right = band.left + 1;
    if (band.bottom <= band.top) band.bottom = band.top + 1;
    return SectRect(&band, &pass.clipBounds, &common);
}

// Whether the line lies wholly above the clip (port coordinates), as MeetsClip sees it: a line
// without height stands for one unit.
bool AboveClip(const DrawPass& pass, const LineRecord& line) {
    const Rect port = detail::ToPort(pass, line.rect);
    return std::max(port.bottom, port.top + 1) <= pass.clipBounds.top;
}

// A line above the clip at the walk's start, passed over: it draws nothing the clip keeps, and
// stands as the line before the next one, so that the page between them is painted.
void PassOverLine(DrawPass& pass, const TextBlock* block, const LineRecord& line) {
    ++pass.linesSeen;
    pass.last = line;
    pass.haveLast = true;
    pass.lastBlock = block;
}

// One line of the walk: the fit rule, the container, the drawing and the page gaps. Answers
// false when the walk ends before the line.
bool VisitLine(DrawPass& pass, TextBlock* block, const LineRecord* lines, std::int64_t count,
               std::int64_t first, std::int64_t last, const char16_t* chars, std::int64_t length,
               RunWalker* walker) {
    const LineRecord line = detail::LineUnion(lines, first, last);
    const Rect portRect = detail::ToPort(pass, line.rect);
    // The first line of a pass is always taken, however tall: the pass then moves on.
    if (pass.linesSeen > 0) {
        if (BeyondClip(pass, portRect)) {
            if (pass.stop < 0) pass.stop = block->begin + line.offset;
            if (pass.paintPages && pass.haveLast)
                PaintPagesBetween(pass.doc, &pass.origin, &pass.last, &line);
            pass.pastClip = true;
            return false;
        }
        if (!FitsClip(pass, portRect) && pass.stop < 0) pass.stop = block->begin + line.offset;
    }
    ++pass.linesSeen;
    if (pass.drawing && line.container != pass.container) {
        FinishContainer(pass);
        StartContainer(pass, line.container);
    }
    pass.container = line.container;
    if (pass.drawing && MeetsClip(pass, portRect))
        detail::DrawLine(pass, block, lines, count, first, last, chars, length, walker);
    if (pass.paintPages) {
        if (pass.haveLast) {
            PaintPagesBetween(pass.doc, &pass.origin, &pass.last, &line);
        } else if (block->begin == 0 && line.offset == 0) {
            PaintOutsideText(pass.doc, &pass.origin, block, &line, false);
        }
    }
    pass.last = line;
    pass.haveLast = true;
    pass.lastBlock = block;
    return true;
}

// The lines of one block from the line holding the pass's begin. Answers false when the walk
// ends inside the block.
bool WalkBlockLines(DrawPass& pass, TextBlock* block) {
    Document* doc = pass.doc;
    doc->hooks.loadBlockProc(doc, block);
    if (!block->lines || !block->text) return true;
    MemoryLock linesLock(block->lines);
    MemoryLock textLock(block->text);
    const LineRecord* lines = linesLock.As<LineRecord>();
    const std::int64_t count = GetRecordCount(block->lines);
    const std::int64_t length = std::min<std::int64_t>(GetRecordCount(block->text), block->Length());
    const char16_t* chars = textLock.As<char16_t>();

    RunWalker walker;
    OpenRunWalker(doc->self, block->begin, &walker, WalkerParagraphs::kWith);
    bool goOn = true;
    for (std::int64_t first = 0; first < count && !LineIsEndRecord(lines[first]);) {
        const std::int64_t last = LineEndIndex(lines, count, first);
        const std::int64_t lineStart = block->begin + lines[first].offset;
        const std::int64_t lineEnd =
            last < count && !LineIsEndRecord(lines[last]) ? block->begin + lines[last].offset : block->end;
        // The line after a final break starts at the text's end and belongs to a pass to the end.
        const bool afterEnd = lineStart > pass.end || (lineStart == pass.end && pass.end < doc->textLength);
        if (afterEnd && lineStart > pass.begin) {
            pass.reachedEnd = true;
            goOn = false;
            break;
        }
        // Lines before the begin offset are skipped (a line holding it is drawn).
        const bool before = lineEnd <= pass.begin && lineEnd < doc->textLength && lineStart < pass.begin;
        if (!before && pass.passesOverAbove) {
            const LineRecord line = detail::LineUnion(lines, first, last);
            if (AboveClip(pass, line)) {
                PassOverLine(pass, block, line);
                first = last;
                continue;
            }
            pass.passesOverAbove = false;
        }
        if (!before && !VisitLine(pass, block, lines, count, first, last, chars, length, &walker)) {
            goOn = false;
            break;
        }
        first = last;
    }
    CloseRunWalker(&walker);
    return goOn;
}

// Block bounds in port coordinates, at least one unit wide.
Rect BlockPortBounds(const DrawPass& pass, const TextBlock* block) {
    Rect bounds = block->bounds;
    if (bounds.right <= bounds.left) bounds.right = bounds.left + 1;
    return detail::ToPort(pass, bounds);
}

// Walks the blocks from the one holding begin.
void WalkBlocks(DrawPass& pass, std::int64_t firstIndex) {
    Document* doc = pass.doc;
    for (std::int64_t index = firstIndex; index < GetRecordCount(doc->blocks); ++index) {
        MemoryLock blocksLock(doc->blocks);
        TextBlock* block = blocksLock.As<TextBlock>() + index;
        if (block->begin > pass.end && block->begin > pass.begin) break;
        ComputeLines(doc, block, nullptr, false);
        if (block->flags & kBlockStopDrawing) break;
        if (block->flags & kBlockHidden) continue;
        const Rect bounds = BlockPortBounds(pass, block);
        Rect common{};
        if (pass.linesSeen > 0 && !SectRect(&bounds, &pass.clipBounds, &common)) {
            if (BeyondClip(pass, bounds)) {
                // Wholly below: its first line is the first that does not fit.
                if (pass.stop < 0) pass.stop = block->begin;
                pass.pastClip = true;
                break;
            }
            continue;  // above the clip
        }
        if (!WalkBlockLines(pass, block)) break;
        if (block->end >= doc->textLength) break;
    }
}

void FinishPass(DrawPass& pass) {
    Document* doc = pass.doc;
    if (pass.drawing) FinishContainer(pass);
    if (!pass.paintPages || !pass.haveLast) return;
    if (pass.pastClip) {
        // The walk may end at a block wholly below the clip: what lies between the last line and
        // it is page, up to the clip (the clip keeps the lines beyond it).
        PaintContainerBelow(doc, &pass.origin, &pass.last);
        PaintPagesAfter(doc, &pass.origin, &pass.last, &pass.clipBounds);
    } else if (!pass.reachedEnd) {
        PaintOutsideText(doc, &pass.origin, pass.lastBlock, &pass.last, true);
        PaintPagesAfter(doc, &pass.origin, &pass.last, &pass.clipBounds);
    }
}

// Tells blockDrawBracketProc that drawing from the block holding offset opens or closes.
void BracketFirstBlock(Document* doc, std::int64_t offset, BracketVerb verb) {
    const TextBlockLock first = FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    doc->hooks.blockDrawBracketProc(doc, first.Get(), verb);
}

// Whether the pass draws the whole text on pages that stack down, without exclusions: its lines
// then lie in the order of their tops, and those above the clip draw nothing it keeps.
bool WholeTextStackedDown(const DrawPass& pass) {
    const Document* doc = pass.doc;
    return pass.begin == 0 && pass.end >= doc->textLength && !(doc->docInfo.flags & kPagesRepeatRight) &&
           !detail::HasExclusions(doc);
}

// A pass over the whole text starts at the first block that may meet the clip: when the blocks
// stack down the pages (no pages to the right, no exclusions), every block before it ends above
// the clip and asks for nothing, so the walk over them would only skip them. The last line of the
// block before it stands for the line drawn before, so that the page between the two is painted.
std::int64_t FirstBlockNearClip(DrawPass& pass, std::int64_t index) {
    Document* doc = pass.doc;
    if (!WholeTextStackedDown(pass)) return index;
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    const auto settledAbove = [&](std::int64_t k) {
        const TextBlock& block = blocks[k];
        const std::uint16_t asks = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed | kBlockHidden;
        return (block.flags & kBlockLinesValid) && !(block.flags & asks) &&
               detail::ToPort(pass, block.bounds).bottom <= pass.clipBounds.top;
    };
    std::int64_t low = index;
    std::int64_t high = count;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (settledAbove(middle))
            low = middle + 1;
        else
            high = middle;
    }
    std::int64_t first = low;
    while (first > index && !settledAbove(first - 1)) --first;
    if (first > index && first < count) {
        pass.last = blocks[first - 1].endLine;
        pass.haveLast = true;
        pass.lastBlock = nullptr;
    }
    return std::min(first, count - 1);
}

std::int64_t RunPass(DrawPass& pass, std::int64_t mode, bool endFlag) {
    Document* doc = pass.doc;
    const bool caretWork = !(doc->attributes & kAttrPrinting) && !HasSelectedRange(doc);
    if ((mode == kDrawPreferred || mode == kDrawDirect || mode == kDrawLineByLine) && caretWork &&
        pass.drawing) {
        MemoryLock lock(doc->selection);
        if (SelectionPoint* caret = CaretPoint(doc, lock))
            doc->hooks.caretProc(doc, caret, kCaretHideIfShown);
    }

    const std::int64_t index = FirstBlockNearClip(
        pass, FindTextBlock(doc, pass.begin, BlockLayout::kLayOut, BlockLoad::kAsIs).Index());
    // So too the lines of the first block above it: a small repaint low on a page walks no line
    // of the page above it.
    pass.passesOverAbove = WholeTextStackedDown(pass);
    if (doc->textLength == 0 && pass.drawing && !SuppressesPages(mode) &&
        !(doc->attributes & kAttrPrinting) && (doc->attributes & kAttrDrawingPages)) {
        PaintAllPages(doc, &pass.origin, &pass.clipBounds);
    }
    WalkBlocks(pass, index);
    FinishPass(pass);

    if (endFlag && caretWork && pass.drawing) {
        MemoryLock lock(doc->selection);
        if (SelectionPoint* caret = CaretPoint(doc, lock))
            doc->hooks.caretProc(doc, caret, kCaretShowIfHidden);
    }
    if (pass.stop >= 0) return pass.stop;
    return doc->textLength;
}

}  // namespace

std::int64_t DrawText(Document* doc, PortRecord* state, std::int64_t begin, std::int64_t end, Shape clip,
                      const Point* offset, std::int64_t mode, bool endFlag) {
    if (!doc) return 0;
    PassScope scope(doc, state, offset);
    doc->attributes &= ~kAttrFormatsChanged;
    if (doc->attributes2 & kAttr2LayoutBeforeDrawing)
        FindTextBlock(doc, doc->textLength, BlockLayout::kLayOut, BlockLoad::kAsIs);
    if (SetsDrawingPages(mode)) doc->attributes |= kAttrDrawingPages;
    // A changed system direction lays every block out again before anything is drawn.
    CheckSystemDirection(doc);

    DrawPass pass;
    pass.doc = doc;
    pass.begin = std::clamp<std::int64_t>(begin, 0, doc->textLength);
    pass.end = end < 0 ? doc->textLength : std::clamp<std::int64_t>(end, pass.begin, doc->textLength);
    pass.clipBounds = ShapeBoundsOr(clip, doc->visibleArea);
    pass.origin = Point{doc->port.originV - doc->visualOrigin.v, doc->port.originH - doc->visualOrigin.h};

    const bool bracketed = mode >= kDrawBracketed && mode <= kDrawBracketedNoPages2;
    pass.mode = bracketed ? mode - (kDrawBracketed - kDrawDirect) : mode;
    pass.drawing = IsDrawingEnabled(doc) && pass.mode > 0;
    pass.paintPages = pass.drawing && !SuppressesPages(pass.mode) && !(doc->attributes & kAttrPrinting);

    scope.OpenBracket();
    PortClip(doc, kClipToBounds, clip);

    if (bracketed) BracketFirstBlock(doc, pass.begin, kBracketOpen);
    const std::int64_t result = RunPass(pass, pass.mode, endFlag);
    if (bracketed) BracketFirstBlock(doc, pass.begin, kBracketClose);
    return result;
}

std::int64_t DrawRange(Document* doc, PortRecord* state, std::int64_t begin, std::int64_t end, Shape clip,
                       const Point* offset, std::int64_t mode, bool endFlag) {
    if (!doc) return 0;
    const std::int64_t result = DrawText(doc, state, begin, end, clip, offset, mode, endFlag);
    if ((doc->attributes2 & kAttr2PageDecorations) || mode == kDrawPagesOnly)
        DrawPageDecorations(doc, state, offset, clip, mode, nullptr);
    return result;
}

PortRecord* BeginDrawing(Document* doc, PortRecord* state, Shape clip, bool clipFlag) {
    PortRecord* used = state ? state : &doc->port;
    doc->hooks.drawingBracketProc(doc, kBracketOpen, used);
    if (clipFlag) PortClip(doc, kClipToBounds, clip);
    return used;
}

void EndDrawing(Document* doc, PortRecord* state) {
    doc->hooks.drawingBracketProc(doc, kBracketClose, state ? state : &doc->port);
}

void FlushWaitingRuns() {
    PortFlushLineBatch();
}

void ShowCaret(Document* doc) {
    if (!doc || HasSelectedRange(doc)) return;
    MemoryLock lock(doc->selection);
    if (SelectionPoint* caret = CaretPoint(doc, lock)) doc->hooks.caretProc(doc, caret, kCaretShowIfHidden);
}

}  // namespace TextEngine
