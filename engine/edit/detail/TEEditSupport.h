#pragma once
// Small steps the editing operations share: the largest block size, offsets clamped to the text,
// making the selection a caret, clearing the caret's end-of-previous-line mark and the answer of
// an insertion.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <cstdint>

namespace TextEngine::detail {

inline std::int64_t LargestBlockSize(const Document* doc) {
    const std::int64_t size = doc->globals ? doc->globals->largestBlock : 0;
    return size > 0 ? size : kDefaultLargestBlock;
}

inline std::int64_t ClampToText(const Document* doc, std::int64_t offset) {
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0));
}

// The selection becomes a caret at offset (two equal points, no selected range), marked for
// recompute; the caret cache is reset.
inline void MakeCaretAt(Document* doc, std::int64_t offset) {
    doc->selectionRangeCount = 0;
    doc->caretCache = 0;
    if (!doc->selection) return;
    if (GetRecordCount(doc->selection) < 2) SetRecordCount(doc->selection, 2);
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[0].offset = offset;
    points[0].flags |= kPointStale;
    points[1] = points[0];
}

// Clears the first selection point's mark that puts the caret at the end of the line before its
// offset: after an insertion the caret belongs to the line its offset starts.
inline void ClearEndOfPreviousLine(Document* doc) {
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return;
    MemoryLock lock(doc->selection);
    lock.As<SelectionPoint>()[0].flags &= static_cast<std::uint16_t>(~kPointEndOfPreviousLine);
}

// What InsertText answers after an insertion: the result of flushing the buffered keystrokes
// first (0 when none), with bit 0 set for a nonzero draw mode.
inline std::int16_t InsertionAnswer(std::int64_t flushed, std::int64_t drawMode) {
    return static_cast<std::int16_t>(flushed | (drawMode != kDrawLayoutOnly ? 1 : 0));
}

}  // namespace TextEngine::detail
