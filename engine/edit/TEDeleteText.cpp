// Deleting text: a range inside one block (runs, marks, units and the block's fate), and the
// given or selected ranges block by block.

#include "engine/edit/TEDeleteText.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {

namespace {

// The deletion [o, e) inside one block and what it found before changing anything.
struct BlockDeletion {
    std::int64_t o = 0;
    std::int64_t e = 0;
    std::int64_t count = 0;
    bool oStartsParagraph = false;
    bool eEndsParagraph = false;
    bool joinsParagraphs = false;    // o's paragraph loses its break: the text after e joins it
    bool joinChangesFormat = false;  // and that text had another paragraph format than o's
    std::int64_t styleAtE = 0;       // one use taken; StartRunsAt hands it to the run at o
    std::int64_t paragraphAtE = 0;
};

OffsetRange ParagraphAround(Document* doc, std::int64_t offset) {
    OffsetRange range{offset, offset};
    doc->hooks.paragraphRangeProc(doc, &range);
    return range;
}

bool UnitBeforeIsBreak(Document* doc, std::int64_t offset) {
    if (offset <= 0) return false;
    const OffsetRange after = ParagraphAround(doc, offset);
    return after.start == offset;
}

// Where the deletion stands in its paragraphs: whether o starts one and e ends one.
void FindParagraphEnds(Document* doc, BlockDeletion* d) {
    const OffsetRange atO = ParagraphAround(doc, d->o);
    d->oStartsParagraph = atO.start == d->o;
    d->eEndsParagraph = UnitBeforeIsBreak(doc, d->e) || ParagraphAround(doc, d->e).end == d->e;
    d->joinsParagraphs = !d->oStartsParagraph && atO.end <= d->e;
}

// The index of the first of runs [0, end) that starts at or after offset (after it, with
// kAfter); runs are kept in offset order.
enum class Bound : bool { kAtOrAfter = false, kAfter = true };
std::int64_t FirstRunFrom(const RunList& runs, std::int64_t end, std::int64_t offset, Bound bound) {
    std::int64_t first = 0;
    while (first < end) {
        const std::int64_t middle = first + (end - first) / 2;
        const std::int64_t start = runs.Start(middle);
        if (bound == Bound::kAfter ? start <= offset : start < offset) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    return first;
}

// Removes the style runs starting in [o, e) (never the run at 0), each giving back its use.
void DeleteStyleRuns(Document* doc, std::int64_t o, std::int64_t e) {
    RunList runs(doc, RunKind::kStyle);
    if (runs.Count() <= 2) return;
    const std::int64_t sentinel = runs.Count() - 1;
    const std::int64_t first = std::max<std::int64_t>(
        1, FirstRunFrom(runs, sentinel, std::max<std::int64_t>(o, 1), Bound::kAtOrAfter));
    // The sentinel and one real run always stay.
    const std::int64_t n = std::min(FirstRunFrom(runs, sentinel, e, Bound::kAtOrAfter) - first, sentinel - 1);
    if (n <= 0) return;
    for (std::int64_t i = first; i < first + n; ++i)
        ChangeRunUse(doc, RunKind::kStyle, runs.RecordIndex(i), kNoRecord);
    runs.Erase(first, n);
}

// Removes the paragraph runs that the deletion ends, counted from the first run at or after o.
// Runs are kept in offset order, so the runs concerned are found by halving rather than by
// walking the whole list (thousands of runs in a long script, for one keystroke).
void DeleteParagraphRuns(Document* doc, const BlockDeletion& d) {
    RunList runs(doc, RunKind::kParagraph);
    const std::int64_t total = runs.Count();
    if (total <= 2) return;
    const std::int64_t sentinel = total - 1;
    const bool whole = d.oStartsParagraph && d.eEndsParagraph;
    const std::int64_t first = FirstRunFrom(runs, sentinel, d.o, Bound::kAtOrAfter);
    const auto upTo = [&runs, sentinel](std::int64_t offset) {
        return FirstRunFrom(runs, sentinel, offset, Bound::kAfter);
    };
    // Whole paragraphs: the runs after the first one up to e; else the runs in (o, e].
    std::int64_t n = whole ? std::max<std::int64_t>(0, upTo(d.e) - (first + 1)) : upTo(d.e) - upTo(d.o);
    // The sentinel and one real run always stay.
    n = std::min({n, sentinel - first, sentinel - 1});
    if (n <= 0) return;
    for (std::int64_t i = first; i < first + n; ++i)
        ChangeRunUse(doc, RunKind::kParagraph, runs.RecordIndex(i), kNoRecord);
    runs.Erase(first, n);
}

// Removes the marked offsets (records led by a 64-bit offset) inside [o, e).
void DeleteMarkedOffsets(MemoryRef marks, std::int64_t o, std::int64_t e) {
    if (!marks || GetRecordSize(marks) < static_cast<std::int16_t>(sizeof(std::int64_t))) return;
    std::int64_t i = 0;
    while (i < GetRecordCount(marks)) {
        std::int64_t value = 0;
        {
            MemoryLock lock(marks);
            std::memcpy(&value, static_cast<std::uint8_t*>(lock.Data()) + i * GetRecordSize(marks),
                        sizeof value);
        }
        if (value >= o && value < e)
            DeleteRecords(marks, i, 1);
        else
            ++i;
    }
}

// Takes the units out of the block with all that hangs on them (the lines to lay out again, the
// styles' notice, the formats in force at o and e, runs and marked offsets), before the block's
// fate is decided. Answers the offset from which lines are laid out again.
std::int64_t RemoveBlockUnits(Document* doc, TextBlock* block, BlockDeletion* d) {
    FindParagraphEnds(doc, d);
    const std::int64_t restart = InvalidateEditedLines(doc, block, d->e, -d->count);
    detail::TellStylesOfDeletion(doc, d->o, d->e);
    FormatsAt(doc->self, d->e, &d->styleAtE, &d->paragraphAtE, CountUse::kYes);
    std::int64_t styleAtO = 0;
    std::int64_t paragraphAtO = 0;
    FormatsAt(doc->self, d->o, &styleAtO, &paragraphAtO, CountUse::kNo);
    // Compared now: records a deletion leaves unused go, and the indexes after them change.
    d->joinChangesFormat = d->joinsParagraphs && paragraphAtO != d->paragraphAtE;
    // A deleted object leaves the style of the text it stood in for what is typed next.
    doc->currentStyleIndex = TextStyleInPlaceOf(doc, styleAtO, d->o);
    doc->attributes |= kAttrSelectionChangedBit;
    DeleteStyleRuns(doc, d->o, d->e);
    DeleteParagraphRuns(doc, *d);
    DeleteMarkedOffsets(doc->anchoredExclusions, d->o, d->e);
    DeleteRecords(block->text, d->o - block->begin, d->count);
    doc->textLength -= d->count;
    return restart;
}

bool ParagraphRunStartsAt(Document* doc, std::int64_t offset) {
    return FindRun(doc, RunKind::kParagraph, offset, nullptr).offset == offset;
}

// The paragraph after the one that holds o keeps its format. It may have taken it from a run the
// deletion removed (a run goes on over the paragraphs of its format that follow): it then gets a
// run of its own with the format that was in force at e. Answers where that paragraph starts.
std::int64_t KeepNextParagraphFormat(Document* doc, const BlockDeletion& d) {
    const std::int64_t next = ParagraphAround(doc, d.o).end;
    const bool follows =
        next > d.o && next <= doc->textLength && (next < doc->textLength || CheckTrailingBreak(doc));
    if (!follows || ParagraphRunStartsAt(doc, next)) return next;
    ChangeRunUse(doc, RunKind::kParagraph, kNoRecord, d.paragraphAtE);
    StartRunsAt(doc->self, kNoRecord, d.paragraphAtE, next);
    return next;
}

// Both fates of the block end with this: offsets follow, the formats at e start at o (a paragraph
// whose start the deletion took takes the format of the text after it), the paragraph after
// keeps its own, runs are cleaned where they changed (from o to that paragraph's start).
void FollowDeletion(Document* doc, TextBlock* block, std::int64_t blockIndex, const BlockDeletion& d) {
    ShiftTextOffsets(doc, block, blockIndex, d.o, -d.count, RunShift::kAfter, RunShift::kAfter, 0);
    const std::int64_t next = KeepNextParagraphFormat(doc, d);
    StartRunsAt(doc->self, d.styleAtE, d.paragraphAtE, d.o);
    CompactRunsNear(doc->self, kBothRunLists, {d.o, std::max(next, d.o)});
}

// The text after a deletion that joined two paragraphs takes the format of the paragraph it
// joined: its old lines, laid out in the other format, are laid out again to the paragraph's end
// (else a new line that happened to start where an old one did would take the old ones after it).
void InvalidateJoinedLines(Document* doc, TextBlock* block, const BlockDeletion& d) {
    if (!d.joinChangesFormat) return;
    const std::int64_t end = ParagraphAround(doc, d.o).end;
    InvalidateLinesOver(block, d.o - block->begin, end - block->begin);
    // A paragraph that goes on in the blocks after (a block split inside a long one) is laid out
    // again there too.
    if (end > block->end) InvalidateTextRange(doc, block->end, end);
}

void UpdateTrailingBreak(Document* doc, const TextBlock* block) {
    if (block->end >= doc->textLength) doc->endsWithBreak = CheckTrailingBreak(doc) ? 1 : 0;
}

bool IsLastBlock(Document* doc, std::int64_t blockIndex) {
    return blockIndex + 1 >= GetRecordCount(doc->blocks);
}

}  // namespace

std::int64_t DeleteFromBlock(Document* doc, std::int64_t offset, std::int64_t* end, std::int64_t remaining,
                             EditResult* result) {
    (void)remaining;
    // A typed key's waiting page breaks run over the text they were laid out from.
    detail::FinishWaitingPageBreaks(doc);
    BlockDeletion d;
    d.o = detail::ClampToText(doc, offset);
    const std::int64_t wanted = end ? detail::ClampToText(doc, *end) : d.o;
    TextBlockLock found = FindTextBlock(doc, d.o, BlockLayout::kAsIs, BlockLoad::kLoad);
    TextBlock* block = found.Get();
    const std::int64_t blockIndex = found.Index();
    d.e = std::min(wanted, block->end);
    if (d.e <= d.o || !block->text) {
        found.Unlock();
        if (end) *end = d.o;
        return d.o;
    }
    d.count = d.e - d.o;
    if (end) *end = d.e;
    block->stateFlags |= kBlockStateChanged;
    const std::int64_t blockLength = block->Length();
    const bool keepsText = d.count < blockLength;
    const bool normal =
        GetRecordCount(doc->blocks) == 1 || (keepsText && (IsLastBlock(doc, blockIndex) || d.e < block->end));
    const std::int64_t restart = RemoveBlockUnits(doc, block, &d);

    if (normal) {
        UpdatePositionsAfterDelete(doc, block, d.o - block->begin, d.count);
        FollowDeletion(doc, block, blockIndex, d);
        NormaliseParagraphRuns(doc, d.o, d.e);
        UpdateTrailingBreak(doc, block);
        ShiftLineOffsets(doc, block, d.o - block->begin, -d.count);
        InvalidateJoinedLines(doc, block, d);
        std::int64_t answer = restart;
        if (result) {
            *result = EditResult{};
            result->firstChanged = restart;
            result->lastChanged = doc->textLength;
            detail::LayOutEditedBlock(doc, block, result);
            FlowLayoutIntoNextBlock(doc, block, result);
            answer = result->firstChanged;
        }
        return answer;
    }

    // The block joins its rest to the next block, or goes: its lines are rebuilt whole.
    if (keepsText) block->flags |= kBlockJoinNext;
    InvalidateBlockCache(doc, block);
    FollowDeletion(doc, block, blockIndex, d);
    UpdateTrailingBreak(doc, block);
    block->flags = static_cast<std::uint16_t>((block->flags & ~0x4005u) | kBlockEditedFlags);
    NoteLayoutChange(doc);
    const std::int64_t begin = block->begin;
    found.Unlock();
    BalanceTextBlocks(doc);
    if (result) {
        *result = EditResult{};
        result->firstChanged = begin;
        result->lastChanged = doc->textLength;
        result->replacedLines = -1;
    }
    return begin;
}

void DeleteRanges(MemoryRef document, const OffsetRange* range, std::int64_t drawMode) {
    if (!document) return;
    FlushTypedKeys(document);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    ++doc->changeCount;
    MemoryRef ranges = GetSelectionRanges(document, range, WholeParagraphs::kNo, TrimSpaces::kNo);
    if (!ranges) return;
    std::vector<OffsetRange> list(static_cast<std::size_t>(GetRecordCount(ranges)));
    for (std::size_t i = 0; i < list.size(); ++i) GetRecord(ranges, static_cast<std::int64_t>(i), &list[i]);
    DisposeMemory(ranges);

    if (drawMode != kDrawLayoutOnly) detail::HideSelectionHighlight(doc);
    std::int64_t caret = GetCaretOffset(doc);
    detail::MakeCaretAt(doc, caret);
    MarkSelectionForRecompute(doc);

    std::int64_t shift = 0;
    for (const OffsetRange& r : list) {
        const std::int64_t begin = detail::ClampToText(doc, r.start - shift);
        const std::int64_t end = detail::ClampToText(doc, r.end - shift);
        if (end <= begin) continue;
        caret = GetCaretOffset(doc);
        if (caret > begin && caret < end) detail::MakeCaretAt(doc, begin);
        std::int64_t left = end - begin;
        while (left > 0) {
            std::int64_t stop = begin + left;
            DeleteFromBlock(doc, begin, &stop, left, nullptr);
            if (stop <= begin) break;  // nothing more could be deleted: never loop without progress
            left -= stop - begin;
        }
        shift += (end - begin) - left;
    }
    doc->selectionAnchor = GetCaretOffset(doc);
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
}

}  // namespace TextEngine
