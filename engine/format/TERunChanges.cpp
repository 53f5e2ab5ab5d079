// Changing run lists over ranges, tidying them, and the use counts that tie runs to records.

#include "engine/format/detail/TERuns.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine {
namespace {

// Message verb told to a record before tidying removes it.
constexpr std::int64_t kVerbRemoveRecord = 10;

// A locked run list whose record pointer follows the block when an insertion moves it.
class RunList {
public:
    explicit RunList(MemoryRef ref) : mRef(ref), mRuns(Lock<FormatRun>(ref)), mCount(GetRecordCount(ref)) {}
    ~RunList() { UnlockMemory(mRef); }
    RunList(const RunList&) = delete;
    RunList& operator=(const RunList&) = delete;

    FormatRun& operator[](std::int64_t i) { return mRuns[i]; }
    std::int64_t Count() const { return mCount; }
    FormatRun* Records() { return mRuns; }
    std::int64_t Find(std::int64_t offset) const { return SearchRuns(mRuns, mCount, offset); }

    // Inserts run at index at; the list stays locked once (a failed insertion raises -108 and
    // leaves the list as it was).
    void Insert(std::int64_t at, const FormatRun& run) {
        auto* gap = static_cast<FormatRun*>(InsertRecords(mRef, at, 1));
        mRuns = gap - at;
        ++mCount;
        mRuns[at] = run;
    }
    void Erase(std::int64_t at) {
        DeleteRecords(mRef, at, 1);
        --mCount;
    }
    void Truncate(std::int64_t count) {
        SetRecordCount(mRef, count);
        mCount = count;
    }

private:
    MemoryRef mRef;
    FormatRun* mRuns;
    std::int64_t mCount;
};

MemoryRef TableOf(const Document* doc, RunKind kind) {
    return kind == RunKind::kStyle ? doc->styles : doc->paragraphs;
}

void AddToCount(std::int64_t* useCount, std::int64_t delta) {
    *useCount = std::max<std::int64_t>(*useCount + delta, 0);
}

// Adds delta uses to record index (and to a style's small-capitals companion); indexes outside
// the table name nothing.
void AddUse(Document* doc, RunKind kind, std::int64_t index, std::int64_t delta) {
    MemoryRef table = TableOf(doc, kind);
    if (table == nullptr || index == kNoRecord) return;
    const std::int64_t count = GetRecordCount(table);
    if (index < 0 || index >= count) return;
    MemoryLock lock(table);
    if (kind == RunKind::kParagraph) {
        AddToCount(&lock.As<ParagraphRecord>()[index].useCount, delta);
        return;
    }
    StyleRecord* styles = lock.As<StyleRecord>();
    AddToCount(&styles[index].useCount, delta);
    const std::int64_t companion = styles[index].smallCapsStyleIndex;
    if (styles[index].Slot(kSlotSmallCaps) != 0 && companion >= 0 && companion < count &&
        companion != index) {
        AddToCount(&styles[companion].useCount, delta);
    }
}

void GrowChanged(RunChangeContext* context, std::int64_t start, std::int64_t end) {
    ++context->changes;
    if (context->changed.start < 0) {
        context->changed = {start, end};
        return;
    }
    context->changed.start = std::min(context->changed.start, start);
    context->changed.end = std::max(context->changed.end, end);
}

void SetRunIndex(RunChangeContext* context, FormatRun& run, std::uint16_t index, std::int64_t start,
                 std::int64_t end) {
    if (run.recordIndex == index) return;
    ChangeRunUse(context->doc, context->kind, run.recordIndex, index);
    run.recordIndex = index;
    GrowChanged(context, start, end);
}

void ReleaseUse(Document* doc, RunKind kind, std::int64_t index) {
    AddUse(doc, kind, index, -1);
}

// A run that tidying removes: it starts no later than the run kept before it, lies beyond the
// sentinel's place, or repeats that run's record.
bool IsRemovable(const FormatRun& run, const FormatRun& previous, std::int64_t textLength) {
    return run.offset <= previous.offset || run.offset >= textLength + kSentinelExtra ||
           run.recordIndex == previous.recordIndex;
}

void RemoveRedundantRuns(Document* doc, RunKind kind, RunList& runs) {
    const std::int64_t count = runs.Count();
    if (count < 2) return;
    // The runs before the first removable one stay where they are (a tidy list is only read).
    std::int64_t kept = 1;
    while (kept < count - 1 && !IsRemovable(runs[kept], runs[kept - 1], doc->textLength)) ++kept;
    for (std::int64_t i = kept; i < count - 1; ++i) {
        if (IsRemovable(runs[i], runs[kept - 1], doc->textLength)) {
            ReleaseUse(doc, kind, runs[i].recordIndex);
        } else {
            runs[kept++] = runs[i];
        }
    }
    runs[kept] = runs[count - 1];
    runs.Truncate(kept + 1);
    while (doc->textLength == 0 && runs.Count() >= 3) {
        ReleaseUse(doc, kind, runs[1].recordIndex);
        runs.Erase(1);
    }
}

void DeleteRealRun(Document* doc, RunKind kind, RunList& runs, std::int64_t at) {
    ReleaseUse(doc, kind, runs[at].recordIndex);
    runs.Erase(at);
}

// Run 0 starts at 0; the sentinel sits at the text length + 2 and repeats the last real run.
void FixListEnds(Document* doc, RunKind kind, RunList& runs) {
    if (runs.Count() < 2) return;
    runs[0].offset = 0;
    FormatRun& sentinel = runs[runs.Count() - 1];
    const std::uint16_t last = runs[runs.Count() - 2].recordIndex;
    if (sentinel.recordIndex != last) {
        ChangeRunUse(doc, kind, sentinel.recordIndex, last);
        sentinel.recordIndex = last;
    }
    sentinel.offset = doc->textLength + kSentinelExtra;
}

void TidyStyleRuns(Document* doc) {
    RunList runs(doc->styleRuns);
    RemoveRedundantRuns(doc, RunKind::kStyle, runs);
    while (runs.Count() > 2 && runs[runs.Count() - 2].offset != 0 &&
           runs[runs.Count() - 2].offset >= doc->textLength) {
        DeleteRealRun(doc, RunKind::kStyle, runs, runs.Count() - 2);
    }
    FixListEnds(doc, RunKind::kStyle, runs);
}

// A paragraph run at the text length formats the empty paragraph after a final paragraph break;
// in a text that ends otherwise it formats nothing.
void TidyParagraphRuns(Document* doc) {
    RunList runs(doc->paragraphRuns);
    RemoveRedundantRuns(doc, RunKind::kParagraph, runs);
    if (runs.Count() > 2 && doc->textLength > 0 && !(doc->attributes2 & kAttr2KeepEndParagraphRun) &&
        runs[runs.Count() - 2].offset == doc->textLength && !CheckTrailingBreak(doc)) {
        DeleteRealRun(doc, RunKind::kParagraph, runs, runs.Count() - 2);
    }
    FixListEnds(doc, RunKind::kParagraph, runs);
}

void LowerAbove(std::int64_t* index, std::int64_t removed) {
    if (*index > removed) --*index;
}

// After style record removed was deleted: companion references and the insertion style follow.
void RenumberStyleReferences(Document* doc, std::int64_t removed) {
    RenumberRuns(doc->styleRuns, removed, GetRecordCount(doc->styles));
    MemoryLock lock(doc->styles);
    StyleRecord* styles = lock.As<StyleRecord>();
    const std::int64_t count = GetRecordCount(doc->styles);
    for (std::int64_t i = 0; i < count; ++i) {
        if (styles[i].smallCapsStyleIndex == removed) styles[i].smallCapsStyleIndex = 0;
        LowerAbove(&styles[i].smallCapsStyleIndex, removed);
    }
    LowerAbove(&doc->currentStyleIndex, removed);
}

void RemoveUnusedStyles(Document* doc) {
    for (std::int64_t i = GetRecordCount(doc->styles) - 1; i >= 0; --i) {
        if (GetRecordCount(doc->styles) <= 1) return;
        {
            MemoryLock lock(doc->styles);
            StyleRecord& style = lock.As<StyleRecord>()[i];
            if (style.useCount > 0 || i == doc->currentStyleIndex) continue;
            if (style.procs.message) style.procs.message(doc, &style, kVerbRemoveRecord, nullptr);
        }
        DeleteRecords(doc->styles, i, 1);
        RenumberStyleReferences(doc, i);
    }
}

void RemoveUnusedParagraphs(Document* doc) {
    for (std::int64_t i = GetRecordCount(doc->paragraphs) - 1; i >= 0; --i) {
        if (GetRecordCount(doc->paragraphs) <= 1) return;
        {
            MemoryLock lock(doc->paragraphs);
            ParagraphRecord& paragraph = lock.As<ParagraphRecord>()[i];
            if (paragraph.useCount > 0) continue;
            if (paragraph.procs.message) paragraph.procs.message(doc, &paragraph, kVerbRemoveRecord, nullptr);
        }
        DeleteRecords(doc->paragraphs, i, 1);
        // Style-sheet entries name paragraph styles by id, so only the runs are renumbered.
        RenumberRuns(doc->paragraphRuns, i, GetRecordCount(doc->paragraphs));
    }
}

bool KeepsUnusedRecords(const Document* doc) {
    return (doc->attributes2 & kAttr2KeepUnusedRecords) != 0;
}

bool ValidIndex(const Document* doc, RunKind kind, std::int64_t index) {
    MemoryRef table = TableOf(doc, kind);
    return table && index >= 0 && index != kNoRecord && index < GetRecordCount(table);
}

void StartStyleRunAt(Document* doc, std::int64_t style, std::int64_t offset) {
    if (offset >= doc->textLength) {
        ReleaseUse(doc, RunKind::kStyle, style);
        return;
    }
    RunList runs(doc->styleRuns);
    const std::int64_t at = runs.Find(offset);
    if (runs[at].offset == offset) {
        ReleaseUse(doc, RunKind::kStyle, runs[at].recordIndex);
        runs[at].recordIndex = static_cast<std::uint16_t>(style);
        return;
    }
    FormatRun run = runs[at];
    run.offset = offset;
    run.recordIndex = static_cast<std::uint16_t>(style);
    runs.Insert(at + 1, run);
}

// Only a paragraph that starts at offset takes the paragraph: one whose start lies before offset
// keeps the format in force there, whether that paragraph has a run of its own or shares the run
// of the paragraphs before it.
void StartParagraphRunAt(Document* doc, std::int64_t paragraph, std::int64_t offset) {
    OffsetRange range{offset, offset};
    doc->hooks.paragraphRangeProc(doc, &range);
    RunList runs(doc->paragraphRuns);
    const std::int64_t atStart = runs.Find(range.start);
    FormatRun run = runs[atStart];
    run.recordIndex = static_cast<std::uint16_t>(paragraph);
    if (runs[atStart].offset != range.start && range.start == offset) {
        run.offset = range.start;
        runs.Insert(atStart + 1, run);
    } else if (offset == range.end && offset != range.start) {
        run.offset = offset;
        runs.Insert(runs.Find(offset) + 1, run);
    } else {
        ReleaseUse(doc, RunKind::kParagraph, paragraph);
    }
}

// The empty paragraph after a final paragraph break gets a run of its own at the text length,
// which the run in force there (the paragraph before) has lent it until now.
void StartEndParagraphRun(RunChangeContext* context, RunList& list, std::int64_t inForce,
                          RunChangeProc proc) {
    const std::uint16_t answer = proc(context, &list[inForce]);
    if (answer == list[inForce].recordIndex) return;
    FormatRun run = list[inForce];
    run.offset = context->doc->textLength;
    run.recordIndex = kNoRecord;  // the new run holds no use yet
    list.Insert(inForce + 1, run);
    SetRunIndex(context, list[inForce + 1], answer, run.offset, run.offset);
}

// Marks the changed text for layout and the selection over it stale.
void InvalidateChangedRange(Document* doc, OffsetRange range) {
    InvalidateTextRange(doc, range.start, range.end);
}

// Lays the whole text out again and redraws it with the draw mode (1 already stands for 5).
void RelayoutWholeText(Document* doc, std::int64_t drawMode) {
    LayoutText(doc);
    DrawText(doc, nullptr, 0, -1, nullptr, nullptr, drawMode, false);
}

}  // namespace

void ChangeRunUse(Document* doc, RunKind kind, std::int64_t oldIndex, std::int64_t newIndex) {
    if (oldIndex == newIndex) return;
    AddUse(doc, kind, oldIndex, -1);
    AddUse(doc, kind, newIndex, 1);
}

void ChangeRuns(MemoryRef runs, RunChangeContext* context, RunChangeProc proc, std::int64_t start,
                std::int64_t end) {
    MemoryLock lock(context->document);
    Document* doc = lock.As<Document>();
    context->doc = doc;
    const std::int64_t length = doc->textLength;
    start = std::clamp<std::int64_t>(start, 0, length);
    end = std::clamp<std::int64_t>(end, start, length);
    RunList list(runs);
    if (list.Count() < 2) return;
    const FormatRun atEnd = list[list.Find(end)];
    std::int64_t i = list.Find(start);
    if (length == 0 || (start == end && end == length && list[i].offset == start)) {
        SetRunIndex(context, list[i], proc(context, &list[i]), start, end);
        return;
    }
    if (start == end && end == length && context->kind == RunKind::kParagraph && CheckTrailingBreak(doc)) {
        StartEndParagraphRun(context, list, i, proc);
        return;
    }
    if (start == end) return;  // an empty range inside the text changes no character
    const std::uint16_t answer = proc(context, &list[i]);
    if (answer != list[i].recordIndex) {
        if (list[i].offset != start) {
            FormatRun split = list[i];
            split.offset = start;
            split.recordIndex = kNoRecord;  // the new run holds no use yet
            list.Insert(++i, split);
        }
        SetRunIndex(context, list[i], answer, start, end);
    }
    for (++i; i < list.Count() - 1 && list[i].offset < end; ++i) {
        SetRunIndex(context, list[i], proc(context, &list[i]), start, end);
    }
    if (list[i].offset == end) return;
    FormatRun after = atEnd;
    after.offset = end;
    list.Insert(i, after);
    ChangeRunUse(doc, context->kind, kNoRecord, after.recordIndex);
}

void ForEachRun(MemoryRef runs, void* context, RunVisitProc proc, std::int64_t start, std::int64_t end) {
    RunList list(runs);
    const std::int64_t first = list.Find(start);
    for (std::int64_t i = first; i < list.Count() - 1 && (i == first || list[i].offset < end); ++i) {
        proc(context, &list[i], i);
    }
}

void StartRunsAt(MemoryRef document, std::int64_t styleIndex, std::int64_t paragraphIndex,
                 std::int64_t offset) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (ValidIndex(doc, RunKind::kStyle, styleIndex)) StartStyleRunAt(doc, styleIndex, offset);
    if (ValidIndex(doc, RunKind::kParagraph, paragraphIndex))
        StartParagraphRunAt(doc, paragraphIndex, offset);
}

void FinishFormatChange(MemoryRef document, RunChangeContext* context, MemoryRef temporary,
                        InvalidateChange invalidate, std::int64_t relayoutVerb) {
    DisposeMemoryIfAny(temporary);
    CompactRuns(document, context->kind == RunKind::kStyle ? kStyleRunList : kParagraphRunList);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (context->changes > 0) {
        if (invalidate == InvalidateChange::kYes) InvalidateChangedRange(doc, context->changed);
        doc->attributes |= kAttrFormatsChanged;
        ++doc->changeCount;
    }
    if (relayoutVerb != 0) RelayoutWholeText(doc, relayoutVerb == 1 ? 5 : relayoutVerb);
}

void CompactRuns(MemoryRef document, RunLists lists) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (lists & kStyleRunList) {
        TidyStyleRuns(doc);
        if (!KeepsUnusedRecords(doc)) RemoveUnusedStyles(doc);
        CompactMemory(doc->styles);
    }
    if (lists & kParagraphRunList) {
        TidyParagraphRuns(doc);
        if (!KeepsUnusedRecords(doc)) RemoveUnusedParagraphs(doc);
        CompactMemory(doc->paragraphs);
    }
}

void RenumberRuns(MemoryRef runs, std::int64_t removedIndex, std::int64_t newCount) {
    RunList list(runs);
    for (std::int64_t i = 0; i < list.Count(); ++i) {
        std::uint16_t& index = list[i].recordIndex;
        if (index == kNoRecord) continue;
        if (index > removedIndex) --index;
        if (newCount > 0 && index >= newCount) index = static_cast<std::uint16_t>(newCount - 1);
    }
}

}  // namespace TextEngine
