// Steps the line computation's files share: the records in force, the records of the line being
// built and where a line stands.

#include "engine/layout/detail/TELayoutSteps.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine {
namespace detail {

// The text may decide only if the character's style equals mStyle, the style the reader was built
// with, so the walker has to be moved there before the test.
std::uint32_t TextClassReader::ClassOutsideStretch(std::int64_t index) const {
    if (mStyle && index >= 0 && index < mBlock->Length()) {
        const std::int64_t offset = mBlock->begin + index;
        MoveWalkerWithin(mWalker, offset, mLinksFree);
        // The run's last unit is left out, since its class may depend on the next run: with
        // nextStyleRunStart 20, offset 18 is read from the text and offset 19 goes to the
        // procedure.
        if (mWalker->style == mStyle && mWalker->nextStyleRun && offset + 1 < mWalker->nextStyleRunStart)
            return TextClass(index);
    }
    // An index outside the block also ends here and gets 0, with the walker left where it was.
    return BlockClassAt(mDoc, mBlock, mWalker, mChars, index, mMask, mLinksFree);
}

OffsetRange CharacterCellAcrossRuns(const TextBlock* block, RunWalker* walker, std::int64_t index,
                                    bool linksFree) {
    OffsetRange cell{index, index + 1};
    if (!block || !walker || index < 0 || index >= block->Length()) return cell;
    const std::int64_t offset = block->begin + index;
    // The caller's position is kept because reading the style moves the walker; it is put back
    // before returning.
    const std::int64_t stood = walker->offset;
    MoveWalkerWithin(walker, offset, linksFree);
    const StyleRecord* style = walker->style;
    // A negative charUnitsMinusOne counts as 0, so units is at least 1 and the division below
    // cannot be by zero.
    const std::int64_t units = style ? std::max<std::int64_t>(style->charUnitsMinusOne, 0) + 1 : 1;
    if (units > 1 && walker->styleRun) {
        const std::int64_t runStart = walker->styleRunStart;
        // Cells are counted from the start of the style run, and the integer division rounds down
        // to a cell's first unit: in a run starting at 10 with 2 units, offset 13 gives 10 + 3 / 2
        // * 2 = 12, so the cell is 12 to 14.
        const std::int64_t start = runStart + (offset - runStart) / units * units;
        // Both ends are cut to the block, so a run that begins before the block cannot give a
        // negative index.
        cell.start = std::max<std::int64_t>(start - block->begin, 0);
        cell.end = std::min(start + units - block->begin, block->Length());
    }
    MoveWalkerWithin(walker, stood, linksFree);
    return cell;
}

bool LinksFree(const Document* doc) {
    // Each list ends with an end marker of its own.
    const auto count = [](MemoryRef ref) { return ref ? GetRecordCount(ref) : 0; };
    return count(doc->linkSources) <= 1 && count(doc->linkTargets) <= 1;
}

const ParagraphRecord* ParagraphOf(const Document* doc, const RunWalker* walker) {
    if (walker && walker->paragraph) return walker->paragraph;
    return &doc->globals->defaultParagraph;
}

const StyleRecord* StyleOf(const Document* doc, const RunWalker* walker) {
    if (walker && walker->style) return walker->style;
    return &doc->globals->defaultStyle;
}

LineRecord* BuiltRecord(LayoutState* state, std::int64_t index) {
    return static_cast<LineRecord*>(GetRecordPointer(state->builtLines, index, false));
}

// Reads segments[0] unconditionally, so count must be at least 1.
Rect LineGroupRect(const LineRecord* segments, std::int64_t count) {
    Rect rect = segments[0].rect;
    for (std::int64_t i = 1; i < count; ++i) {
        rect.left = std::min(rect.left, segments[i].rect.left);
        rect.right = std::max(rect.right, segments[i].rect.right);
        rect.bottom = std::max(rect.bottom, segments[i].rect.bottom);
    }
    return rect;
}

void SetLineBottom(LineRecord* segments, std::int64_t count, std::int64_t bottom) {
    for (std::int64_t i = 0; i < count; ++i) segments[i].rect.bottom = bottom;
}

// dh and dv are distances, whereas container is the new value itself and replaces the old one in
// every segment.
void MoveLine(LineRecord* segments, std::int64_t count, std::int64_t dh, std::int64_t dv,
              std::int64_t container) {
    for (std::int64_t i = 0; i < count; ++i) {
        segments[i].rect.top += dv;
        segments[i].rect.bottom += dv;
        segments[i].rect.left += dh;
        segments[i].rect.right += dh;
        segments[i].container = container;
    }
}

void DropSpaceBefore(LayoutState* state, LineRecord* segments, std::int64_t count, Rect* lineRect) {
    if (count <= 0 || !(segments[0].flags & kLineFirstOfParagraph) || !state->paragraph) return;
    const std::int64_t height = segments[0].rect.bottom - segments[0].rect.top;
    const std::int64_t loss = std::min(state->paragraph->spaceBefore, height - state->metricHeight);
    if (loss <= 0) return;
    SetLineBottom(segments, count, segments[0].rect.bottom - loss);
    if (lineRect) lineRect->bottom -= loss;
}

std::int64_t MinimumLineWidth(const Document* doc) {
    const std::int64_t width = doc->globals ? doc->globals->minimumLineWidth : 0;
    return width > 0 ? width : 16;
}

}  // namespace detail
}  // namespace TextEngine
