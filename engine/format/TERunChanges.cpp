// Changing run lists over ranges, tidying them, and the use counts that tie runs to records.

#include "engine/format/detail/TERuns.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/detail/TERecordRemoval.h"
#include "engine/format/detail/TEStyleLookup.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

// Message verb told to a record before tidying removes it.
constexpr std::int64_t kVerbRemoveRecord = 10;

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

void GrowTouched(RunChangeContext* context, std::int64_t start, std::int64_t end) {
    if (context->touched.start < 0) {
        context->touched = {start, end};
        return;
    }
    context->touched.start = std::min(context->touched.start, start);
    context->touched.end = std::max(context->touched.end, end);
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

void SetRunIndex(RunChangeContext* context, RunList& list, std::int64_t i, std::uint16_t index,
                 std::int64_t start, std::int64_t end) {
    if (list.RecordIndex(i) == index) return;
    ChangeRunUse(context->doc, context->kind, list.RecordIndex(i), index);
    list.SetRecordIndex(i, index);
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
    while (kept < count - 1 && !IsRemovable(runs.Get(kept), runs.Get(kept - 1), doc->textLength)) ++kept;
    for (std::int64_t i = kept; i < count - 1; ++i) {
        const FormatRun run = runs.Get(i);
        if (IsRemovable(run, runs.Get(kept - 1), doc->textLength)) {
            ReleaseUse(doc, kind, run.recordIndex);
        } else {
            runs.Set(kept++, run);
        }
    }
    runs.Set(kept, runs.Get(count - 1));
    runs.Truncate(kept + 1);
    while (doc->textLength == 0 && runs.Count() >= 3) {
        ReleaseUse(doc, kind, runs.RecordIndex(1));
        runs.Erase(1);
    }
}

// RemoveRedundantRuns over a list that was tidy before an edit changed the runs from first to
// last: only a run from first on can have become removable, and once the scan has passed last,
// the first run kept shows that the runs after it stand as they stood.
void RemoveRedundantRunsFrom(Document* doc, RunKind kind, RunList& runs, std::int64_t first,
                             std::int64_t last) {
    for (std::int64_t i = std::max<std::int64_t>(first, 1); i < runs.Count() - 1;) {
        const FormatRun run = runs.Get(i);
        if (IsRemovable(run, runs.Get(i - 1), doc->textLength)) {
            ReleaseUse(doc, kind, run.recordIndex);
            runs.Erase(i);
            --last;
            continue;
        }
        if (i > last) return;
        ++i;
    }
}

void DeleteRealRun(Document* doc, RunKind kind, RunList& runs, std::int64_t at) {
    ReleaseUse(doc, kind, runs.RecordIndex(at));
    runs.Erase(at);
}

// Run 0 starts at 0; the sentinel sits at the text length + 2 and repeats the last real run.
void FixListEnds(Document* doc, RunKind kind, RunList& runs) {
    if (runs.Count() < 2) return;
    runs.SetStart(0, 0);
    const std::int64_t sentinel = runs.Count() - 1;
    const std::uint16_t last = runs.RecordIndex(sentinel - 1);
    if (runs.RecordIndex(sentinel) != last) {
        ChangeRunUse(doc, kind, runs.RecordIndex(sentinel), last);
        runs.SetRecordIndex(sentinel, last);
    }
    runs.SetStart(sentinel, doc->textLength + kSentinelExtra);
}

// The runs a tidy pass looks at: all of them, or those from first to last of a list that was
// tidy before.
struct TidyScope {
    bool whole = true;
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// Which runs of the list a tidy after changes over touched must look at.
TidyScope ScopeOf(Document* doc, RunKind kind, const RunList& runs, const OffsetRange* touched) {
    const unsigned bit = kind == RunKind::kStyle ? kStyleRunList : kParagraphRunList;
    if (!touched || !(doc->tidyRunLists & bit) || doc->textLength == 0) return {};
    // From the first run starting at or after the touched start (runs collapsed onto it included),
    // to the last starting at or before its end.
    std::int64_t first = runs.Find(touched->start);
    while (first > 0 && runs.Start(first) >= touched->start) --first;
    return {false, first + 1, runs.Find(std::max(touched->end, touched->start))};
}

void Tidy(Document* doc, RunKind kind, RunList& runs, const TidyScope& scope) {
    if (scope.whole) {
        RemoveRedundantRuns(doc, kind, runs);
    } else {
        RemoveRedundantRunsFrom(doc, kind, runs, scope.first, scope.last);
    }
}

void TidyStyleRuns(Document* doc, const OffsetRange* touched) {
    RunList runs(doc, RunKind::kStyle);
    Tidy(doc, RunKind::kStyle, runs, ScopeOf(doc, RunKind::kStyle, runs, touched));
    while (runs.Count() > 2 && runs.Start(runs.Count() - 2) != 0 &&
           runs.Start(runs.Count() - 2) >= doc->textLength) {
        DeleteRealRun(doc, RunKind::kStyle, runs, runs.Count() - 2);
    }
    FixListEnds(doc, RunKind::kStyle, runs);
}

// A paragraph run at the text length formats the empty paragraph after a final paragraph break;
// in a text that ends otherwise it formats nothing.
void TidyParagraphRuns(Document* doc, const OffsetRange* touched) {
    RunList runs(doc, RunKind::kParagraph);
    Tidy(doc, RunKind::kParagraph, runs, ScopeOf(doc, RunKind::kParagraph, runs, touched));
    if (runs.Count() > 2 && doc->textLength > 0 && !(doc->attributes2 & kAttr2KeepEndParagraphRun) &&
        runs.Start(runs.Count() - 2) == doc->textLength && !CheckTrailingBreak(doc)) {
        DeleteRealRun(doc, RunKind::kParagraph, runs, runs.Count() - 2);
    }
    FixListEnds(doc, RunKind::kParagraph, runs);
}

// A list whose renumbering may have made neighbours alike is no longer known to be tidy. Records
// removed at the table's end leave every run as it is, and the list is not scanned for them.
void RenumberList(Document* doc, RunKind kind, const RecordRemoval& removal) {
    if (removal.RenumberRuns(RunsOf(doc, kind)))
        doc->tidyRunLists &=
            ~static_cast<std::int64_t>(kind == RunKind::kStyle ? kStyleRunList : kParagraphRunList);
}

// The unused records of a table, from the last, as far as one record is left: each is told it
// goes (while the table still holds it). keep(i) answers whether record i stays although unused.
template <class T, class Keep>
std::vector<std::int64_t> TakeUnused(Document* doc, MemoryRef table, Keep keep) {
    std::vector<std::int64_t> removed;
    const std::int64_t count = GetRecordCount(table);
    MemoryLock lock(table);
    T* records = lock.As<T>();
    for (std::int64_t i = count - 1; i >= 0 && count - static_cast<std::int64_t>(removed.size()) > 1; --i) {
        T& record = records[i];
        if (record.useCount > 0 || keep(i)) continue;
        if (record.procs.message) record.procs.message(doc, &record, kVerbRemoveRecord, nullptr);
        removed.push_back(i);
    }
    std::reverse(removed.begin(), removed.end());
    return removed;
}

// Removes the styles no run names (the insertion style stays) in one step: companion references
// and the insertion style follow the records.
void RemoveUnusedStyles(Document* doc) {
    const std::int64_t count = GetRecordCount(doc->styles);
    if (count <= 1) return;
    const std::int64_t current = doc->currentStyleIndex;
    const RecordRemoval removal(
        TakeUnused<StyleRecord>(doc, doc->styles, [current](std::int64_t i) { return i == current; }), count);
    if (removal.IsEmpty()) return;
    removal.CompactTable(doc->styles);
    if (doc->styleLookup) doc->styleLookup->Removed(removal);
    RenumberList(doc, RunKind::kStyle, removal);
    bool companionsChanged = false;
    {
        MemoryLock lock(doc->styles);
        StyleRecord* styles = lock.As<StyleRecord>();
        for (std::int64_t i = 0, n = removal.NewCount(); i < n; ++i) {
            const std::int64_t companion = removal.LoweredCompanion(styles[i].smallCapsStyleIndex);
            companionsChanged = companionsChanged || companion != styles[i].smallCapsStyleIndex;
            styles[i].smallCapsStyleIndex = companion;
        }
    }
    // The companion index is compared with the record, so such records hash anew.
    if (companionsChanged && doc->styleLookup) doc->styleLookup->Invalidate();
    doc->currentStyleIndex = removal.Lowered(doc->currentStyleIndex);
}

// Style-sheet entries name paragraph styles by id, so only the runs are renumbered.
void RemoveUnusedParagraphs(Document* doc) {
    const std::int64_t count = GetRecordCount(doc->paragraphs);
    if (count <= 1) return;
    const RecordRemoval removal(
        TakeUnused<ParagraphRecord>(doc, doc->paragraphs, [](std::int64_t) { return false; }), count);
    if (removal.IsEmpty()) return;
    removal.CompactTable(doc->paragraphs);
    RenumberList(doc, RunKind::kParagraph, removal);
}

bool KeepsUnusedRecords(const Document* doc) {
    return (doc->attributes2 & kAttr2KeepUnusedRecords) != 0;
}

// Tidies the chosen lists (whole, or near touched when a list is known tidy) and removes the
// records no run names any more.
void CompactRunLists(MemoryRef document, RunLists lists, const OffsetRange* touched) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (lists & kStyleRunList) {
        TidyStyleRuns(doc, touched);
        doc->tidyRunLists |= kStyleRunList;
        if (!KeepsUnusedRecords(doc)) RemoveUnusedStyles(doc);
        CompactMemory(doc->styles);
    }
    if (lists & kParagraphRunList) {
        TidyParagraphRuns(doc, touched);
        doc->tidyRunLists |= kParagraphRunList;
        if (!KeepsUnusedRecords(doc)) RemoveUnusedParagraphs(doc);
        CompactMemory(doc->paragraphs);
    }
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
    RunList runs(doc, RunKind::kStyle);
    const std::int64_t at = runs.Find(offset);
    if (runs.Start(at) == offset) {
        ReleaseUse(doc, RunKind::kStyle, runs.RecordIndex(at));
        runs.SetRecordIndex(at, static_cast<std::uint16_t>(style));
        return;
    }
    // The style already in force there: a run of it would only be tidied away again, after the
    // run list's tail had moved twice for it (a Backspace inside a run does this at every key).
    if (runs.RecordIndex(at) == style) {
        ReleaseUse(doc, RunKind::kStyle, style);
        return;
    }
    FormatRun run = runs.Get(at);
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
    RunList runs(doc, RunKind::kParagraph);
    const std::int64_t atStart = runs.Find(range.start);
    FormatRun run = runs.Get(atStart);
    run.recordIndex = static_cast<std::uint16_t>(paragraph);
    // As with a style run, a run repeating the format in force where it would start is not made.
    if (runs.Start(atStart) != range.start && range.start == offset &&
        runs.RecordIndex(atStart) != paragraph) {
        run.offset = range.start;
        runs.Insert(atStart + 1, run);
    } else if (offset == range.end && offset != range.start &&
               runs.RecordIndex(runs.Find(offset)) != paragraph) {
        run.offset = offset;
        runs.Insert(runs.Find(offset) + 1, run);
    } else {
        ReleaseUse(doc, RunKind::kParagraph, paragraph);
    }
}

// The procedure's answer for run i (handed a copy holding the run's start).
std::uint16_t AnswerFor(RunChangeContext* context, RunChangeProc proc, const RunList& list, std::int64_t i) {
    const FormatRun run = list.Get(i);
    return proc(context, &run);
}

// The empty paragraph after a final paragraph break gets a run of its own at the text length,
// which the run in force there (the paragraph before) has lent it until now.
void StartEndParagraphRun(RunChangeContext* context, RunList& list, std::int64_t inForce,
                          RunChangeProc proc) {
    const std::uint16_t answer = AnswerFor(context, proc, list, inForce);
    if (answer == list.RecordIndex(inForce)) return;
    FormatRun run = list.Get(inForce);
    run.offset = context->doc->textLength;
    run.recordIndex = kNoRecord;  // the new run holds no use yet
    list.Insert(inForce + 1, run);
    SetRunIndex(context, list, inForce + 1, answer, run.offset, run.offset);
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

// Uses counted per record while runs change, moved in one step per record: a record losing k
// uses loses them as k single losses would (never below 0), and indexes outside the table (or
// naming none) are ignored, as AddUse ignores them.
class UseTally {
public:
    UseTally(Document* doc, RunKind kind)
        : mDoc(doc),
          mKind(kind),
          mCounts(static_cast<std::size_t>(std::max<std::int64_t>(GetRecordCount(TableOf(doc, kind)), 0))) {}

    void Count(std::int64_t index, std::int64_t uses) {
        if (index >= 0 && index != kNoRecord && index < static_cast<std::int64_t>(mCounts.size()))
            mCounts[static_cast<std::size_t>(index)] += uses;
    }
    // Adds sign times each record's count to its uses.
    void Apply(std::int64_t sign) const {
        for (std::size_t i = 0; i < mCounts.size(); ++i)
            if (mCounts[i] != 0) AddUse(mDoc, mKind, static_cast<std::int64_t>(i), sign * mCounts[i]);
    }

private:
    Document* mDoc;
    RunKind mKind;
    std::vector<std::int64_t> mCounts;
};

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
    RunList list(doc, runs == doc->paragraphRuns ? RunKind::kParagraph : RunKind::kStyle);
    if (list.Count() < 2) return;
    GrowTouched(context, start, end);
    const FormatRun atEnd = list.Get(list.Find(end));
    std::int64_t i = list.Find(start);
    if (length == 0 || (start == end && end == length && list.Start(i) == start)) {
        SetRunIndex(context, list, i, AnswerFor(context, proc, list, i), start, end);
        return;
    }
    if (start == end && end == length && context->kind == RunKind::kParagraph && CheckTrailingBreak(doc)) {
        StartEndParagraphRun(context, list, i, proc);
        return;
    }
    if (start == end) return;  // an empty range inside the text changes no character
    const std::uint16_t answer = AnswerFor(context, proc, list, i);
    if (answer != list.RecordIndex(i)) {
        if (list.Start(i) != start) {
            FormatRun split = list.Get(i);
            split.offset = start;
            split.recordIndex = kNoRecord;  // the new run holds no use yet
            list.Insert(++i, split);
        }
        SetRunIndex(context, list, i, answer, start, end);
    }
    for (++i; i < list.Count() - 1 && list.Start(i) < end; ++i) {
        SetRunIndex(context, list, i, AnswerFor(context, proc, list, i), start, end);
    }
    if (list.Start(i) == end) return;
    FormatRun after = atEnd;
    after.offset = end;
    list.Insert(i, after);
    ChangeRunUse(doc, context->kind, kNoRecord, after.recordIndex);
}

void SetRunsOver(MemoryRef document, RunKind kind, std::span<const FormatRun> runs, std::int64_t end) {
    if (runs.empty()) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t length = doc->textLength;
    const std::int64_t start = std::clamp<std::int64_t>(runs.front().offset, 0, length);
    end = std::clamp<std::int64_t>(end, start, length);
    RunList list(doc, kind);
    if (list.Count() < 2 || start == end) return;
    // The runs in force over the range as they stand: each new run carries the further values of
    // the one in force at its start, and the one in force at end goes on from there.
    const std::int64_t inForce = list.Find(start);
    std::int64_t past = inForce + 1;
    while (past < list.Count() - 1 && list.Start(past) < end) ++past;
    // Everything that can fail comes before the first change: the room, then the copies.
    list.Reserve(list.Count() + static_cast<std::int64_t>(runs.size()) + 1);
    std::vector<FormatRun> before;
    before.reserve(static_cast<std::size_t>(past - inForce + 1));
    for (std::int64_t i = inForce; i < past; ++i) before.push_back(list.Get(i));
    before.push_back(list.Get(list.Find(end)));
    // The runs starting inside the range give their uses back and make room for the new ones. The
    // uses move per record once all runs stand: given back first, then taken. The new runs are
    // made before the first change, and go in together.
    UseTally released(doc, kind);
    UseTally taken(doc, kind);
    std::vector<FormatRun> made;
    made.reserve(runs.size());
    std::size_t from = 0;
    for (const FormatRun& given : runs) {
        const std::int64_t runStart = std::clamp<std::int64_t>(given.offset, start, end);
        if (runStart >= end) break;
        while (from + 2 < before.size() && before[from + 1].offset <= runStart) ++from;
        FormatRun run = before[from];
        run.offset = runStart;
        run.recordIndex = given.recordIndex;
        if (!made.empty() && made.back().offset == runStart) {  // a later run at the same start wins
            taken.Count(made.back().recordIndex, -1);
            made.back() = run;
        } else {
            made.push_back(run);
        }
        taken.Count(run.recordIndex, 1);
    }
    const std::int64_t first = list.Start(inForce) < start ? inForce + 1 : inForce;
    for (std::int64_t i = first; i < past; ++i) released.Count(list.RecordIndex(i), 1);
    list.Erase(first, past - first);
    list.InsertAll(first, made);
    const std::int64_t at = first + static_cast<std::int64_t>(made.size());
    if (list.Start(at) != end) {
        FormatRun after = before.back();
        after.offset = end;
        list.Insert(at, after);
        taken.Count(after.recordIndex, 1);
    }
    released.Apply(-1);
    taken.Apply(1);
}

void ForEachRun(Document* doc, RunKind kind, void* context, RunVisitProc proc, std::int64_t start,
                std::int64_t end) {
    const RunList list(doc, kind);
    const std::int64_t first = list.Find(start);
    for (std::int64_t i = first; i < list.Count() - 1 && (i == first || list.Start(i) < end); ++i) {
        FormatRun run = list.Get(i);
        proc(context, &run, i);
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
    const RunLists list = context->kind == RunKind::kStyle ? kStyleRunList : kParagraphRunList;
    if (context->touched.start >= 0) {
        CompactRunsNear(document, list, context->touched);
    } else {
        CompactRuns(document, list);
    }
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
    CompactRunLists(document, lists, nullptr);
}

void CompactRunsNear(MemoryRef document, RunLists lists, OffsetRange touched) {
    CompactRunLists(document, lists, &touched);
}

bool RenumberRuns(MemoryRef runs, std::int64_t removedIndex, std::int64_t newCount) {
    return RenumberRunRecords(runs, [removedIndex, newCount](std::uint16_t& index) {
        bool merged = index == removedIndex;
        if (index > removedIndex) --index;
        if (newCount > 0 && index >= newCount) {
            index = static_cast<std::uint16_t>(newCount - 1);
            merged = true;
        }
        return merged;
    });
}

}  // namespace TextEngine
