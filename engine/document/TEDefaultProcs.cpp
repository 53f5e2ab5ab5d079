/*
 * Finds paragraph bounds and tab positions, gives a laid-out line its final height and alignment,
 * paints rectangles in the page colour and takes hiding off an insertion style. Each function
 * works from its arguments and the document; the one state kept between calls is a spacing switch
 * shared by every document in the process. Line adjustment runs in two stages: the vertical
 * spacing is worked out from the line's untouched height and added, then the segments are shifted
 * or widened to fill the line's width. Tabs and justification meet in the segments' tabInfo word,
 * so a segment that ends at a tab never receives extra width.
 */
#include "engine/document/detail/TEDefaultProcs.h"

#include "engine/core/TEFixed.h"
#include "engine/core/TEGlobals.h"
#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineState.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextScanner.h"

#include <algorithm>
#include <limits>

namespace TextEngine {
namespace {

// Process-wide, not per document: while it is on, SpacingDifference leaves lines flagged hidden at
// their natural height.
bool gSpacingSwitch = false;

// ---- Paragraph range -------------------------------------------------------------------------

std::int64_t CaretOffset(const Document* doc) {
    // With no selection, or one without records, the caret counts as standing at offset 0;
    // otherwise the first record decides.
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return 0;
    SelectionPoint point;
    GetRecord(doc->selection, 0, &point);
    return point.offset;
}

// ---- Tabs ------------------------------------------------------------------------------------

enum TabKind : std::int64_t { kTabLeft = 1, kTabCentre = 2, kTabRight = 3, kTabDecimal = 4 };
// Added to a reported stop index so that stop 0 (0x8000) differs from the plain 0 that means no
// stop was used.
constexpr std::int64_t kTabStopBit = 0x8000;
constexpr std::int64_t kPageOriginTab = -1;

const ParagraphRecord* WalkerParagraph(const Document* doc, const RunWalker* walker) {
    if (walker && walker->paragraph) return walker->paragraph;
    return &doc->globals->defaultParagraph;
}

std::int64_t PageAreaLeft(const Document* doc) {
    if (!doc->pageArea || GetRecordCount(doc->pageArea) < 1) return 0;
    Rect bounds;
    GetRecord(doc->pageArea, 0, &bounds);
    return bounds.left;
}

// Zero or more is an origin of its own, -1 takes the left edge of the page area, and other
// negative values take the line's origin.
std::int64_t TabOrigin(const Document* doc, std::int64_t lineOrigin) {
    if (doc->tabOrigin >= 0) return doc->tabOrigin;
    return doc->tabOrigin == kPageOriginTab ? PageAreaLeft(doc) : lineOrigin;
}

// Rounds towards minus infinity where C++ division rounds towards zero, so positions left of the
// origin fall in the right tab cell: -5 / 36 gives -1, not 0. b must not be 0.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// An index of -1 means no stop was found; position already includes the tab origin, unlike
// TabStop::position.
struct NearestStop {
    std::int64_t index = -1;
    std::int64_t position = 0;
};

// Looks through the whole list, so the stops need not be sorted; of two at the same position the
// lower index wins. The clamp keeps a bad tabCount inside the array.
NearestStop FindStopAfter(const ParagraphRecord* paragraph, std::int64_t origin, std::int64_t x) {
    NearestStop nearest;
    const std::int64_t count = std::clamp<std::int64_t>(paragraph->tabCount, 0, kMaxTabStops);
    for (std::int64_t i = 0; i < count; ++i) {
        const TabStop& stop = paragraph->tabs[i];
        if (stop.kind == 0) continue;
        const std::int64_t position = origin + stop.position;
        // A tab must advance by more than one unit: with x at 71 a stop at 72 is passed over and
        // one at 73 is taken.
        if (position <= x + 1) continue;
        if (nearest.index < 0 || position < nearest.position) nearest = {i, position};
    }
    return nearest;
}

// Width of the text after the tab up to the next control character (class 0x440), or for a
// decimal stop up to the decimal point.
double AlignedTextWidth(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                        const float* positions, bool decimal) {
    // The scan may run to count itself, so positions needs count + 1 entries. Without a style or a
    // character-information procedure no character stops the scan and the whole text is measured.
    if (!chars || !positions || count <= 0) return 0;
    const std::uint32_t mask = kCharTab | kCharControl | (decimal ? std::uint32_t{kCharDecimalPoint} : 0u);
    const StyleRecord* style = walker ? walker->style : nullptr;
    std::int64_t end = 0;
    while (end < count) {
        const std::uint32_t bits = (style && style->procs.charInfo)
                                       ? style->procs.charInfo(doc, walker, chars, -1, count, end, mask)
                                       : 0;
        if (bits & mask) break;
        ++end;
    }
    return static_cast<double>(positions[end]) - positions[0];
}

// Puts the following text against the stop. For a stop at 200 and text 30 wide, a centre stop
// answers 185 and a right stop 170; a decimal stop does the same with the width before the decimal
// point. The answer is never less than x + 1, so wide text cannot pull the tab backwards.
std::int64_t AlignedStop(Document* doc, RunWalker* walker, const TabStop& stop, std::int64_t position,
                         std::int64_t x, const char16_t* chars, std::int64_t count, const float* positions) {
    if (stop.kind != kTabCentre && stop.kind != kTabRight && stop.kind != kTabDecimal) return position;
    const double width = AlignedTextWidth(doc, walker, chars, count, positions, stop.kind == kTabDecimal);
    const double answer = stop.kind == kTabCentre ? position - width / 2 : position - width;
    return std::max<std::int64_t>(static_cast<std::int64_t>(answer), x + 1);
}

// ---- Line adjustment -------------------------------------------------------------------------

constexpr std::uint16_t kHardBreakFlags = kLineEndsParagraph | kLineEndsWithBreak | 0x0008 | 0x0004;
constexpr std::int64_t kExtraWidthLimit = 0x1FFF;
constexpr std::uint16_t kExtraWidthNegative = 0x4000;

enum Alignment : std::int16_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2, kAlignJustify = 3 };

// The second word of a segment: the extra width justification gave it, bits 0..12 with 0x4000
// for a negative amount.
std::uint16_t EncodeExtraWidth(std::int64_t extra) {
    // The sign has its own bit, not two's complement: 5 becomes 0x0005 and -5 becomes 0x4005.
    // Amounts beyond 0x1FFF are cut to it so they cannot spill into the sign bit.
    if (extra >= 0) return static_cast<std::uint16_t>(std::min(extra, kExtraWidthLimit));
    return static_cast<std::uint16_t>(kExtraWidthNegative | std::min(-extra, kExtraWidthLimit));
}

// Applied before a rectangle is widened, so that the rectangle grows by exactly the amount
// EncodeExtraWidth can store.
std::int64_t ClampExtra(std::int64_t extra) {
    return std::clamp(extra, -kExtraWidthLimit, kExtraWidthLimit);
}

void MoveSegments(LineRecord* segments, std::int64_t count, std::int64_t dh) {
    for (std::int64_t i = 0; i < count; ++i) OffsetRect(&segments[i].rect, dh, 0);
}

// Adds in 64 bits and then clamps, so a large space after cannot wrap the 16-bit descent.
std::int16_t RaiseDescent(std::int16_t descent, std::int64_t amount) {
    return ClampToShort(static_cast<std::int64_t>(descent) + amount);
}

struct LinePlace {
    bool firstOfText = false;
    bool lastOfText = false;
};

// Segment offsets count from the block's beginning, hence the block's begin is added to get a text
// offset. Without a state the block is taken to begin at 0 and the line is never the last.
LinePlace PlaceOfLine(const Document* doc, const LayoutState* state, const LineRecord* segments) {
    LinePlace place;
    const std::int64_t begin = state && state->block ? state->block->begin : 0;
    place.firstOfText = begin + segments[0].offset == 0;
    place.lastOfText = state && state->offset >= doc->textLength;
    return place;
}

std::int64_t SpaceBefore(const LineRecord& first, const LinePlace& place, const ParagraphRecord* paragraph) {
    // A paragraph that asks for a page break before it keeps its space before as well.
    if (!(first.flags & kLineFirstOfParagraph) || place.firstOfText) return 0;
    return paragraph->spaceBefore;
}

// The amount to add to the line's height, negative when the spacing is below one: a height of 20
// at one and a half gives 10. A lineSpacing of 0 means no change, not a height of zero.
std::int64_t SpacingDifference(const LineRecord& first, const Rect* lineRect,
                               const ParagraphRecord* paragraph) {
    if (paragraph->lineSpacing == 0) return 0;
    if (gSpacingSwitch && (first.flags & kLineHidden)) return 0;
    const std::int64_t height = lineRect->bottom - lineRect->top;
    return FixedMultiply(height, paragraph->lineSpacing) - height;
}

// Spreads the slack over the segments in proportion to their widths. Widths 60 and 40 with a slack
// of 25 get 15 and 10, so 0..60 and 60..100 become 0..75 and 75..125. Negative slack narrows them
// in the same way.
void Justify(LineRecord* segments, std::int64_t count, std::int64_t slack) {
    if (count == 1) {
        if (segments[0].flags & kLineEndsAtTab) return;  // its second word holds the tab
        const std::int64_t extra = ClampExtra(slack);
        segments[0].tabInfo = EncodeExtraWidth(extra);
        segments[0].rect.right += extra;
        return;
    }
    std::int64_t first = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // Only what follows the last tab is stretched; moving anything before it would take the
        // text off its tab stops.
        if (segments[i].flags & kLineEndsAtTab) first = i + 1;
    }
    if (first >= count) return;
    std::int64_t total = 0;
    for (std::int64_t i = first; i < count; ++i) total += segments[i].rect.right - segments[i].rect.left;
    // The total is the divisor of the ratio below, so segments without width are left alone.
    if (total <= 0) return;
    const Fixed ratio = FixedRatio(slack, total);
    std::int64_t shift = 0;
    for (std::int64_t i = first; i < count; ++i) {
        // Must be read before the edges move, since the share is taken from the original width.
        const std::int64_t width = segments[i].rect.right - segments[i].rect.left;
        // The last segment takes what rounding left over, so that the line ends flush.
        const std::int64_t share = ClampExtra(i + 1 == count ? slack - shift : FixedMultiply(width, ratio));
        segments[i].tabInfo = EncodeExtraWidth(share);
        segments[i].rect.left += shift;
        segments[i].rect.right += shift + share;
        shift += share;
    }
}

void Align(LineRecord* segments, std::int64_t count, const Rect* lineRect, const ParagraphRecord* paragraph,
           const LinePlace& place) {
    // Measured from the last segment's right edge; it is negative when the text overhangs the
    // line. Centre and right then leave the line where it is, while justification squeezes it.
    const std::int64_t slack = lineRect->right - segments[count - 1].rect.right;
    switch (paragraph->alignment) {
        case kAlignCentre:
            if (slack > 0) MoveSegments(segments, count, slack / 2);
            break;
        case kAlignRight:
            if (slack > 0) MoveSegments(segments, count, slack);
            break;
        case kAlignJustify:
            // The last line of the text and lines ended by a break stay left-aligned, so a short
            // closing line is not pulled across the full width.
            if (!place.lastOfText && slack != 0 && !(segments[count - 1].flags & kHardBreakFlags))
                Justify(segments, count, slack);
            break;
        default:  // left, and 4 and 5, which act as left
            break;
    }
}

// ---- Erasing ---------------------------------------------------------------------------------

// Painting in the page colour goes through the drawing port.
void PaintInPageColor(Document* doc, const Rect& rect) {
    PortErase(doc, &rect);
}

bool VisibleBounds(const Document* doc, Rect* out) {
    if (!doc->visibleArea || GetRecordCount(doc->visibleArea) < 1) return false;
    GetRecord(doc->visibleArea, 0, out);
    return true;
}

}  // namespace

// Has two uses. Without a range it only tells whether the caret stands at a paragraph's start.
// With one, it replaces the range by the paragraph around range->start, ignoring the incoming end,
// and answers 1 if that start was the paragraph's first offset.
std::int64_t DefaultParagraphRange(Document* doc, OffsetRange* range) {
    TextScanner text(doc);
    if (!range) {
        const std::int64_t caret = std::clamp<std::int64_t>(CaretOffset(doc), 0, text.Length());
        return (caret == 0 || text.IsCountingBreak(caret - 1)) ? 1 : 0;
    }
    if (range->start < 0) {
        *range = {0, 0};
        return 0;
    }
    const std::int64_t start = std::min(range->start, text.Length());
    // Searching from start - 1 keeps a break standing at start itself in the paragraph it ends. A
    // break at 2 makes the next paragraph begin at 3.
    const std::int64_t paragraphStart = text.PreviousCountingBreak(start - 1) + 1;
    std::int64_t paragraphEnd = text.NextCountingBreak(start);
    if (paragraphEnd < text.Length()) ++paragraphEnd;  // the break belongs to its paragraph
    *range = {paragraphStart, paragraphEnd};
    return paragraphStart == start ? 1 : 0;
}

// Tries in turn the nearest tab stop, the indent position and the grid of default tabs. Only an
// answer from a tab stop sets outTabIndex to something other than 0.
std::int64_t DefaultTabPosition(Document* doc, RunWalker* walker, std::int64_t x, std::int64_t lineOrigin,
                                const char16_t* chars, std::int64_t count, const float* positions,
                                std::int64_t* outTabIndex) {
    const ParagraphRecord* paragraph = WalkerParagraph(doc, walker);
    // FloorDivide divides by this, so a spacing of 0 is replaced by 1.
    const std::int64_t spacing = paragraph->defaultTabSpacing != 0 ? paragraph->defaultTabSpacing : 1;
    if (outTabIndex) *outTabIndex = 0;
    if (doc->attributes & kAttrIgnoreTabStops) return x + paragraph->defaultTabSpacing;
    const std::int64_t origin = TabOrigin(doc, lineOrigin);
    const std::int64_t hanging =
        origin + paragraph->leftIndent + std::max<std::int64_t>(paragraph->firstIndent, 0);
    const NearestStop stop = FindStopAfter(paragraph, origin, x);
    if (stop.index >= 0) {
        // The indent acts as an extra stop when it lies beyond x + 1 and before the stop found:
        // with x at 10 and the indent at 36, a stop at 72 gives way to 36, but a stop at 30 is
        // used.
        if (hanging <= 0 || x + 1 >= hanging || hanging >= stop.position) {
            if (outTabIndex) *outTabIndex = stop.index | kTabStopBit;
            return AlignedStop(doc, walker, paragraph->tabs[stop.index], stop.position, x, chars, count,
                               positions);
        }
        return hanging;
    }
    if (x + 1 < hanging) return hanging;
    // The next grid line strictly beyond x: with origin 0 and spacing 36, x = 40 gives 72 and x =
    // 72 gives 108.
    return origin + (FloorDivide(x - origin, spacing) + 1) * spacing;
}

void DefaultAdjustLine(Document* doc, LayoutState* state, LineRecord* segments, std::int64_t count,
                       Rect* lineRect, const ParagraphRecord* paragraph) {
    if (!segments || count <= 0 || !lineRect || !paragraph) return;
    const LineRecord& first = segments[0];
    const LinePlace place = PlaceOfLine(doc, state, segments);
    // Has to be computed before lineRect->bottom grows, because the spacing is a multiple of the
    // line's original height.
    const std::int64_t before =
        SpaceBefore(first, place, paragraph) + SpacingDifference(first, lineRect, paragraph);
    const std::int64_t after =
        (segments[count - 1].flags & kLineEndsParagraph) ? paragraph->paragraphReserved8 : 0;
    if (before + after != 0) {
        for (std::int64_t i = 0; i < count; ++i) {
            segments[i].rect.bottom += before + after;
            // Only the space after goes into the descent; space before and line spacing therefore
            // end up above the baseline.
            segments[i].descent = RaiseDescent(segments[i].descent, after);
        }
        lineRect->bottom += before + after;
    }
    Align(segments, count, lineRect, paragraph, place);
}

void DefaultErase(Document* doc, std::int64_t, const Rect* rect, void*, const Point*, std::int64_t verb,
                  void*) {
    constexpr std::int64_t kPaintVerb = 2;
    if (verb != kPaintVerb || !rect || IsEmptyRect(rect)) return;
    // With the visible-only rule only what lies inside the visible area is painted.
    Rect piece = *rect;
    Rect visible;
    // VisibleBounds comes last and fills visible only when it answers true, so visible may be read
    // only under clipToVisible. Without a visible area the whole rectangle is painted.
    const bool clipToVisible = (doc->attributes & kAttrVisibleOnlyErase) && doc->port.drawingMode == 0 &&
                               VisibleBounds(doc, &visible);
    if (clipToVisible && !SectRect(rect, &visible, &piece)) return;
    if (!IsEmptyRect(&piece)) PaintInPageColor(doc, piece);
}

// Changes the caller's style in place and answers 1 only when it did; the hidden setting is left
// alone unless the document hides hidden text.
std::int64_t DefaultCheckInsertionStyle(Document* doc, StyleRecord* style, std::int64_t) {
    if (!(doc->attributes & kAttrHideHidden) || !style || style->Slot(kSlotHidden) == 0) return 0;
    style->SetSlot(kSlotHidden, 0);
    return 1;
}

std::int64_t ReturnZero(Document*, RunWalker*, std::int64_t, void*) {
    return 0;
}

// Takes effect at the next line adjustment; lines already adjusted keep their heights.
void SetSpacingSwitch(bool on) {
    gSpacingSwitch = on;
}

bool GetSpacingSwitch() {
    return gSpacingSwitch;
}

}  // namespace TextEngine
