#pragma once
// Small steps the editing operations share: the largest block size, offsets clamped to the text
// and making the selection a caret.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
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

}  // namespace TextEngine::detail
