// Copying ranges into a document of their own, cutting them, and plain-text copies.

#include "engine/edit/TECopyPaste.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TECopySupport.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

// Copies ranges of one document onto the end of another, cuts them, or gathers their bare units.
// CopyRanges and CutRanges both go through CopyRangesInto, which settles the ranges (the selection
// when none are given), makes a target if it got none and has CopyInto append range after range.
// Within a range the units go in first, because formats and links are then mapped onto the offsets
// where the units landed. CopyRangesAsText takes another path: it builds no document and sifts
// each block piece by style run. Both copying routines work inside Protect and answer null on
// failure, after disposing of what they made.
std::int64_t TotalLength(const std::vector<OffsetRange>& ranges) {
    return std::accumulate(ranges.begin(), ranges.end(), std::int64_t{0},
                           [](std::int64_t sum, const OffsetRange& r) { return sum + (r.end - r.start); });
}

// The value is copied out before the lock goes, so the caller holds no pointer into the document.
// For a MemoryRef member only the reference is copied, and the document still owns what it refers
// to.
template <class T>
T Field(MemoryRef document, T Document::*field) {
    MemoryLock lock(document);
    return lock.As<Document>()->*field;
}

// A new template document of the source's engine, marked as under undo when the source is.
MemoryRef NewCopyTarget(MemoryRef document) {
    MemoryRef target = NewDefaultDocument(Field(document, &Document::globals));
    if (!target) RaiseFailure(GetMemoryGlobals(document), kOutOfMemory, document);
    if (Field(document, &Document::attributes2) & kAttr2UndoInProgress) {
        MemoryLock lock(target);
        // Under undo the empty last paragraph keeps its format too, so that pasting back restores
        // the paragraph that followed the copied ranges.
        lock.As<Document>()->attributes2 |= kAttr2UndoInProgress | kAttr2KeepEndParagraphRun;
    }
    return target;
}

// Copies the units, then the formats and links, of one range onto the end of target.
void CopyOneRange(MemoryRef document, MemoryRef target, OffsetRange range, std::int64_t* copied,
                  std::int64_t total) {
    // Taken before the first insertion, since the target may already hold text. With base 10 and
    // range [40, 60), a piece that starts at source offset 52 goes in at 10 + (52 - 40) = 22.
    const std::int64_t base = GetTextLength(target);
    detail::ForEachBlockPiece(document, range.start, range.end,
                              [&](const char16_t* units, std::int64_t count, std::int64_t offset) {
                                  // Reported before the piece goes in, so the figure counts units
                                  // already copied; CopyInto sends the closing report of total out
                                  // of total.
                                  detail::ReportCopyProgress(document, kProgressCopying, *copied, total);
                                  InsertText(target, units, count, base + (offset - range.start), kInsertBulk,
                                             0, 0);
                                  *copied += count;
                              });
    // Measured from the target's new length instead of worked out from the range, so formats and
    // links are laid over what was really inserted.
    const OffsetRange landed{base, GetTextLength(target)};
    CopyStyleRuns(document, target, kNoRecord, kReasonCopyRanges, range, landed);
    CopyParagraphFormats(document, target, range, landed, ParagraphCopy::kFromPiece);
    CopyLinks(Field(document, &Document::linkSources), Field(target, &Document::linkSources), range, landed);
    CopyLinks(Field(document, &Document::linkTargets), Field(target, &Document::linkTargets), range, landed);
    CompactRuns(target, kBothRunLists);
}

// The target owns the list. The new list is built before the old one is disposed of, so a failure
// while building it leaves the target with its old list.
void SetCopiedRanges(MemoryRef target, const std::vector<OffsetRange>& ranges) {
    MemoryRef list = NewRangeList(target, ranges);
    MemoryLock lock(target);
    Document* doc = lock.As<Document>();
    DisposeMemoryIfAny(doc->copiedRanges);
    doc->copiedRanges = list;
}

// The list must not be empty, since front() is read at once. The caller checks this.
void CopyInto(MemoryRef document, MemoryRef target, const std::vector<OffsetRange>& ranges) {
    const std::int64_t total = TotalLength(ranges);
    const std::int64_t first = ranges.front().start;
    std::int64_t savedStyle = 0;
    {
        MemoryLock lock(target);
        // The target's current style is set aside while text goes in and put back after the last
        // range, so the copying does not change it. The lock ends with this block and is not held
        // across the insertions.
        savedStyle = std::exchange(lock.As<Document>()->currentStyleIndex, -1);
    }
    std::int64_t copied = 0;
    std::vector<OffsetRange> rebased;
    for (const OffsetRange& range : ranges) {
        CopyOneRange(document, target, range, &copied, total);
        // Offsets are kept relative to the first range, gaps included, while the text itself is
        // packed. Ranges [10, 14) and [20, 25) are noted as [0, 4) and [10, 15), although the copy
        // holds just 9 units for them.
        rebased.push_back({range.start - first, range.end - first});
    }
    {
        MemoryLock lock(target);
        lock.As<Document>()->currentStyleIndex = savedStyle;
    }
    detail::ReportCopyProgress(document, kProgressCopying, total, total);
    SetCopiedRanges(target, rebased);
}

// Appends to out the units of one block's piece (count units from offset) whose style runs the
// filter lets through, run by run.
void AppendAllowedRuns(MemoryRef document, const char16_t* units, std::int64_t count, std::int64_t offset,
                       std::int64_t filterVerb, MemoryRef out) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    RunWalker walker;
    OpenRunWalker(document, offset, &walker, WalkerParagraphs::kWithout);
    for (std::int64_t at = offset; at < offset + count;) {
        MoveRunWalker(&walker, at);
        const std::int64_t next = walker.nextStyleRun ? walker.nextStyleRunStart : offset + count;
        // At least one unit is taken, so the loop always advances, and never more than the piece
        // holds. For a piece [100, 120) with style runs starting at 108 and 130, the stops are 108
        // and then 120.
        const std::int64_t stop = std::clamp(next, at + 1, offset + count);
        // The piece's units stand in for the block text from offset on.
        if (StyleAllowsCopy(doc, &walker, units, filterVerb, offset, at, stop)) {
            auto* place = static_cast<char16_t*>(AppendRecords(out, stop - at, ClearMode::kKeep));
            std::copy(units + (at - offset), units + (stop - offset), place);
            UnlockMemory(out);
        }
        at = stop;
    }
    CloseRunWalker(&walker);
}

}  // namespace

MemoryRef CopyRanges(MemoryRef document, MemoryRef ranges) {
    return CopyRangesInto(document, nullptr, ranges);
}

// Answers the target that was filled, or null for a null document, for no ranges and on failure. A
// target passed in remains the caller's, also when the copy fails.
MemoryRef CopyRangesInto(MemoryRef document, MemoryRef target, MemoryRef ranges) {
    if (!document) return nullptr;
    KV_ASSERT(target != document);  // the units are read from the blocks the insertion would change
    MemoryGlobals* memory = GetMemoryGlobals(document);
    // Two references, because they answer different questions: made is what a failure must dispose
    // of, filled is what may be returned. As filled is set last, an empty list gives null even
    // when a target was passed in.
    MemoryRef made = nullptr;
    MemoryRef filled = nullptr;
    const Status status = Protect(
        memory,
        [&] {
            const std::vector<OffsetRange> list = detail::RangesOrSelection(document, ranges);
            if (list.empty()) return;
            if (!target) target = made = NewCopyTarget(document);
            CopyInto(document, target, list);
            filled = target;
        },
        [&](const EngineFailure&) {
            ResetTaggedLocks(memory, detail::DocumentTag(document));
            if (made) DisposeDocument(made);
        });
    return status == kNoFailure ? filled : nullptr;
}

// The copy is complete before anything is deleted, so a copy that fails leaves the text untouched.
// The caller owns the returned document.
MemoryRef CutRanges(MemoryRef document, MemoryRef ranges, std::int64_t drawMode) {
    if (!document) return nullptr;
    // DeleteRanges raises the count on each call, so cutting three ranges would count as three
    // changes. The count noted here is used at the end to make the whole cut count as one.
    const std::int64_t changes = Field(document, &Document::changeCount);
    const std::vector<OffsetRange> list = detail::RangesOrSelection(document, ranges);
    if (list.empty()) return nullptr;
    MemoryRef copy = CopyRangesInto(document, nullptr, ranges);
    if (!copy) return nullptr;
    const Status status = Protect(GetMemoryGlobals(document), [&] {
        // Without given ranges one call deletes the whole selection and does its own drawing.
        // Given ranges are deleted one at a time without drawing, and the text is then drawn once.
        if (!ranges) {
            DeleteRanges(document, nullptr, drawMode);
            return;
        }
        // From the last range back, so that the earlier ranges keep their offsets.
        for (auto r = list.rbegin(); r != list.rend(); ++r) DeleteRanges(document, &*r, kDrawLayoutOnly);
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        if (drawMode != kDrawLayoutOnly)
            detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
    });
    if (status != kNoFailure) {
        ResetTaggedLocks(GetMemoryGlobals(document), detail::DocumentTag(document));
        DisposeDocument(copy);
        return nullptr;
    }
    MemoryLock lock(document);
    lock.As<Document>()->changeCount = changes + 1;
    return copy;
}

// Answers a memory block of char16_t records that the caller owns, with the ranges joined directly
// and no terminator added. If the filter lets nothing through the block is empty, whereas null
// means no document, no ranges or a failure.
MemoryRef CopyRangesAsText(MemoryRef document, MemoryRef ranges, std::int64_t filterVerb) {
    if (!document) return nullptr;
    MemoryGlobals* memory = GetMemoryGlobals(document);
    MemoryRef out = nullptr;
    const Status status = Protect(
        memory,
        [&] {
            const std::vector<OffsetRange> list = detail::RangesOrSelection(document, ranges);
            if (list.empty()) return;
            out = NewMemory(memory, sizeof(char16_t), 0, kTextCopyGrowBy, ClearMode::kKeep);
            for (const OffsetRange& range : list) {
                detail::ForEachBlockPiece(
                    document, range.start, range.end,
                    [&](const char16_t* units, std::int64_t count, std::int64_t offset) {
                        AppendAllowedRuns(document, units, count, offset, filterVerb, out);
                    });
            }
        },
        [&](const EngineFailure&) {
            ResetTaggedLocks(memory, detail::DocumentTag(document));
            out = DisposeMemoryIfAny(out);
        });
    return status == kNoFailure ? out : nullptr;
}

// The list still belongs to the document, so the caller must not dispose of it. Its offsets count
// from the start of the first copied range.
MemoryRef GetCopiedRanges(MemoryRef document) {
    return document ? Field(document, &Document::copiedRanges) : nullptr;
}

}  // namespace TextEngine
