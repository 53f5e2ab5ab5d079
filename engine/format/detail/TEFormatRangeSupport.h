#pragma once
// Pieces shared by the operations on formats over ranges: the range lists they work on and the
// style change applied run by run.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <vector>

namespace TextEngine::detail {

// The ranges of a list (OffsetRange records, ends clamped to textLength, start before end).
std::vector<OffsetRange> ReadRangeList(MemoryRef list, std::int64_t textLength);

// The list a character format works on: null for an empty given range, and for a caret when no
// range is given; else the given range or the selected ranges (trailing spaces trimmed).
MemoryRef CharacterRangeList(MemoryRef document, const OffsetRange* range);

// What one style change does to each run's style.
struct StyleEdit {
    enum class Kind { kMaskedCopy, kClassFlags } kind = Kind::kMaskedCopy;
    const StyleRecord* style = nullptr;  // kMaskedCopy: the values and their mask
    const StyleRecord* mask = nullptr;
    std::int64_t andMask = -1;  // kClassFlags
    std::int64_t orMask = 0;
};

// Applies edit over the range's runs (or to the insertion style) and commits the change.
void ApplyStyleEdit(MemoryRef document, const OffsetRange* range, const StyleEdit& edit,
                    std::int64_t drawMode);

// Lays [from, to) out again and, with a nonzero draw mode, redraws the whole text (mode 1 stands
// for 5 when mapOne). Without drawing, while the document's layout is held, the span waits for
// the release.
void RelayoutAndRedraw(Document* doc, std::int64_t from, std::int64_t to, std::int64_t drawMode, bool mapOne);

// The insertion offset of a locked document.
std::int64_t InsertionOffset(const Document* doc);

}  // namespace TextEngine::detail
