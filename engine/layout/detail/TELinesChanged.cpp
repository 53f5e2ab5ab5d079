/*
 * Works out which bands of the page differ after a layout step and tells linesChangedProc about
 * them. A caller copies a block's lines before the step, then hands the copy and the new lines to
 * the comparison, which feeds the differing ones to two band collectors. The collectors merge
 * neighbouring rectangles and pass each finished band through one reporting function, which drops
 * empty bands and those that must not be told now.
 */
#include "engine/layout/detail/TELinesChanged.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine::detail {

std::vector<LineRecord> CopyBlockLines(const TextBlock& block) {
    if (!block.lines) return {};
    const std::int64_t count = GetRecordCount(block.lines);
    const MemoryLock lock(block.lines);
    const LineRecord* records = lock.As<LineRecord>();
    // The vector is filled while the lock is still held, so the copy stays usable after the
    // block's lines are rebuilt.
    return std::vector<LineRecord>(records, records + EndRecordIndex(records, count));
}

bool LinesChangedAreTold(const Document* doc) {
    // What a page-break procedure changes is told once it has ended, against the lines it began
    // with: its steps may break and place the same lines several times over.
    return doc && !PreviewLayoutRunning(doc) && doc->pageBreakDepth == 0;
}

void ReportLinesChanged(Document* doc, std::int64_t top, std::int64_t bottom, std::int64_t left,
                        std::int64_t right) {
    if (bottom <= top || right < left || !LinesChangedAreTold(doc)) return;
    doc->hooks.linesChangedProc(doc, top, bottom, left, right);
}

void ChangedBands::Add(const LineRecord& line) {
    Add(line.rect, line.container);
}

void ChangedBands::Add(const Rect& rect, std::int64_t container) {
    if (rect.bottom <= rect.top) return;
    // Touching counts as following: an open band 100 to 120 takes a line at 120 to 140 and becomes
    // 100 to 140, while a line starting at 121 opens a new band.
    if (mOpen && container == mContainer && rect.top <= mBottom && rect.bottom >= mTop) {
        mTop = std::min(mTop, rect.top);
        mBottom = std::max(mBottom, rect.bottom);
        mLeft = std::min(mLeft, rect.left);
        mRight = std::max(mRight, rect.right);
        return;
    }
    Flush();
    mOpen = true;
    mContainer = container;
    mTop = rect.top;
    mBottom = rect.bottom;
    mLeft = rect.left;
    mRight = rect.right;
}

void ChangedBands::Flush() {
    if (!mOpen) return;
    // Closed before reporting, so the destructor's Flush does not tell the same band twice.
    mOpen = false;
    if (mAcross == Across::kLines)
        ReportLinesChanged(mDoc, mTop, mBottom, mLeft, mRight);
    else
        ReportLinesChanged(mDoc, mTop, mBottom);
}

bool LinesInPlace(std::span<const LineRecord> before, std::span<const LineRecord> now) {
    // Lists of different length compare unequal, so a line gained or lost widens the bands to the
    // whole width. Left and right edges are not compared.
    return std::equal(
        before.begin(), before.end(), now.begin(), now.end(), [](const LineRecord& a, const LineRecord& b) {
            return a.container == b.container && a.rect.top == b.rect.top && a.rect.bottom == b.rect.bottom;
        });
}

void ReportDifferentLines(Document* doc, std::span<const LineRecord> before,
                          std::span<const LineRecord> now) {
    if (!LinesChangedAreTold(doc)) return;
    const ChangedBands::Across across =
        LinesInPlace(before, now) ? ChangedBands::Across::kLines : ChangedBands::Across::kWholeWidth;
    // Old and new places are collected apart, so that alternating between them does not break up
    // either one's bands. What remains open is reported when the two go out of scope.
    ChangedBands was(doc, across);
    ChangedBands is(doc, across);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < now.size()) {
        if (i < before.size() && j < now.size() && before[i] == now[j]) {
            ++i;
            ++j;
        } else if (j >= now.size() || (i < before.size() && before[i].offset < now[j].offset)) {
            // The lower offset goes first so the lists fall back into step: with old offsets 0,
            // 40, 80 and new 0, 35, 80, the lines at 35 and 40 are added singly and those at 80
            // meet again.
            was.Add(before[i++]);
        } else if (i >= before.size() || now[j].offset < before[i].offset) {
            is.Add(now[j++]);
        } else {
            was.Add(before[i++]);
            is.Add(now[j++]);
        }
    }
}

}  // namespace TextEngine::detail
