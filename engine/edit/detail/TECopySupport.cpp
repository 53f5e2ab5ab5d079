/*
 * Walks text block by block, replaces stretches of a run list and settles which ranges an
 * operation works on. ForEachBlockPiece hands out pointers into locked block text, one piece at a
 * time. SpliceRuns copies the run list, works out the new runs from that copy, moves the use
 * counts and only then rewrites the list, so the list and the counts must change together.
 * RangesOrSelection gives its callers plain vectors, so they have no list to dispose.
 */
#include "engine/edit/detail/TECopySupport.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine::detail {
namespace {

// Unlocks a block's text however the piece procedure leaves.
class TextUnlock {
public:
    explicit TextUnlock(MemoryRef text) : mText(text) {}
    ~TextUnlock() {
        if (mText) UnlockMemory(mText);
    }
    // A copy would unlock the same text a second time.
    TextUnlock(const TextUnlock&) = delete;
    TextUnlock& operator=(const TextUnlock&) = delete;

private:
    MemoryRef mText;
};

std::vector<FormatRun> ReadRuns(MemoryRef runs) {
    const std::int64_t count = GetRecordCount(runs);
    MemoryLock lock(runs);
    const FormatRun* records = lock.As<FormatRun>();
    return std::vector<FormatRun>(records, records + count);
}

// The index of the first run at or after offset (never past the sentinel).
std::int64_t FirstRunFrom(const std::vector<FormatRun>& runs, std::int64_t offset) {
    // The last record is left out of the search, so the answer is at most its index. With runs at
    // 0, 10, 20 and the sentinel at 30, offset 10 gives 1, 15 gives 2 and 99 gives 3. runs must
    // not be empty.
    const auto last = runs.end() - 1;
    return std::lower_bound(runs.begin(), last, offset,
                            [](const FormatRun& run, std::int64_t at) { return run.offset < at; }) -
           runs.begin();
}

// Writes runs over the records [from, from + removed) of list, growing or shrinking it.
void ReplaceRecords(MemoryRef list, std::int64_t from, std::int64_t removed,
                    const std::vector<FormatRun>& runs) {
    // Only the difference in length is inserted or deleted; the rest is overwritten. With from 2
    // and removed 3, five runs insert two records at 5 and fill 2 to 6, while one run deletes two
    // records at 3 and fills 2.
    const auto added = static_cast<std::int64_t>(runs.size());
    if (added > removed) {
        InsertRecords(list, from + removed, added - removed);
        // InsertRecords leaves the list locked; that lock is given back before MemoryLock takes
        // its own.
        UnlockMemory(list);
    } else if (added < removed) {
        DeleteRecords(list, from + added, removed - added);
    }
    MemoryLock lock(list);
    std::copy(runs.begin(), runs.end(), lock.As<FormatRun>() + from);
}

}  // namespace

// For [90, 250) with blocks ending at 100 and 200 the pieces have 10, 100 and 50 units. An empty
// range calls nothing.
void ForEachBlockPiece(MemoryRef document, std::int64_t from, std::int64_t to, const BlockPieceProc& piece) {
    while (from < to) {
        MemoryRef text = nullptr;
        std::int64_t remaining = 0;
        const char16_t* units = TextPointerAt(document, from, &text, &remaining);
        if (!units) return;
        // Stands before the test of remaining, so that the early return unlocks the text too.
        TextUnlock unlock(text);
        if (remaining <= 0) return;  // a block without units: never loop without progress
        const std::int64_t count = std::min(to - from, remaining);
        piece(units, count, from);
        from += count;
    }
}

void SpliceRuns(Document* doc, RunKind kind, OffsetRange span, const std::vector<FormatRun>& runs,
                std::uint16_t closing) {
    MemoryRef list = RunsOf(doc, kind);
    // Nothing is changed unless the list has a run besides its sentinel, there are runs to put in
    // and the span is not empty.
    if (!list || GetRecordCount(list) < 2 || runs.empty() || span.end <= span.start) return;
    // The records are read and written whole here.
    SettleRunStarts(doc);
    const std::vector<FormatRun> old = ReadRuns(list);
    // The runs from first up to but not including stop start inside the span and are replaced.
    // covering is the run in force at span.end, whose format the following text had.
    const std::int64_t first = FirstRunFrom(old, span.start);
    const std::int64_t stop = FirstRunFrom(old, span.end);
    const std::int64_t covering = SearchRuns(old.data(), static_cast<std::int64_t>(old.size()), span.end);
    std::vector<FormatRun> added = runs;
    // The text after the span keeps its format; after a final paragraph break that is the empty
    // last paragraph's.
    const bool textFollows =
        span.end < doc->textLength ||
        (kind == RunKind::kParagraph && span.end == doc->textLength && CheckTrailingBreak(doc));
    // With A at 0, B at 10 and the sentinel at 30, splicing [5, 20) drops B's start, so a run at
    // 20 is added to bring B back. If a run already starts at span.end none is added, and closing
    // then has no effect.
    if (textFollows && old[stop].offset != span.end) {
        FormatRun after = old[covering];
        after.offset = span.end;
        if (closing != kNoRecord) after.recordIndex = closing;
        added.push_back(after);
    }
    // The counts follow the added closing run as well: in that example B loses one use here and
    // gets it back in the next loop. The old indexes come from the copy, as the list is about to
    // be overwritten.
    for (std::int64_t i = first; i < stop; ++i) ChangeRunUse(doc, kind, old[i].recordIndex, kNoRecord);
    for (const FormatRun& run : added) ChangeRunUse(doc, kind, kNoRecord, run.recordIndex);
    ReplaceRecords(list, first, stop - first, added);
}

std::vector<OffsetRange> RangesOrSelection(MemoryRef document, MemoryRef ranges) {
    std::vector<OffsetRange> list;
    if (ranges) {
        std::int64_t length = 0;
        {
            MemoryLock lock(document);
            length = lock.As<Document>()->textLength;
        }
        const std::int64_t count = GetRecordCount(ranges);
        MemoryLock lock(ranges);
        for (std::int64_t i = 0; i < count; ++i) {
            // A copy, so the caller's list stays as it was. In a text of 100 units, 120 to 90
            // becomes 90 to 100, and 150 to 200 shrinks to nothing and is dropped. Overlapping
            // ranges are not merged.
            OffsetRange range = lock.As<OffsetRange>()[i];
            range.start = std::clamp<std::int64_t>(range.start, 0, length);
            range.end = std::clamp<std::int64_t>(range.end, 0, length);
            if (range.start > range.end) std::swap(range.start, range.end);
            if (range.start < range.end) list.push_back(range);
        }
        std::sort(list.begin(), list.end(),
                  [](const OffsetRange& a, const OffsetRange& b) { return a.start < b.start; });
        return list;
    }
    // Selected ranges are taken as they come, without clamping or sorting. This list belongs to
    // the function and is disposed below, while a list passed in stays the caller's.
    MemoryRef selected = GetSelectionRanges(document, nullptr, WholeParagraphs::kNo, TrimSpaces::kNo);
    if (!selected) return list;
    const std::int64_t count = GetRecordCount(selected);
    {
        MemoryLock lock(selected);
        for (std::int64_t i = 0; i < count; ++i) {
            const OffsetRange& range = lock.As<OffsetRange>()[i];
            if (range.start < range.end) list.push_back(range);
        }
    }
    DisposeMemory(selected);
    return list;
}

std::uint64_t DocumentTag(MemoryRef document) {
    MemoryLock lock(document);
    return lock.As<Document>()->memoryTag;
}

void ReportCopyProgress(MemoryRef document, std::int64_t verb, std::int64_t done, std::int64_t total) {
    // A total equal to the threshold is still not reported, and short copies return before the
    // document is locked. Longer ones run the hook with the document locked.
    if (total <= kCopyProgressThreshold) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    doc->hooks.progressProc(doc, verb, done, total);
}

}  // namespace TextEngine::detail
