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

// After procedures went into count records of a table: when any did, lays the whole text out
// again (invalidated first when asked) and redraws it as RelayoutAndRedraw does; answers count.
std::int64_t RelayoutAfterProcs(Document* doc, std::int64_t count, bool invalidate, std::int64_t drawMode,
                                bool mapOne);

// Calls install on every record of a locked document's table that matches, then lays the text out
// again as RelayoutAfterProcs does; answers how many records matched.
template <class Record, class Matches, class Install>
std::int64_t InstallWhereMatching(Document* doc, MemoryRef table, Matches matches, Install install,
                                  bool invalidate, std::int64_t drawMode, bool mapOne) {
    std::int64_t matched = 0;
    {
        MemoryLock lock(table);
        Record* records = lock.As<Record>();
        for (std::int64_t i = 0, n = GetRecordCount(table); i < n; ++i) {
            if (!matches(records[i])) continue;
            install(records[i]);
            ++matched;
        }
    }
    return RelayoutAfterProcs(doc, matched, invalidate, drawMode, mapOne);
}

}  // namespace TextEngine::detail
