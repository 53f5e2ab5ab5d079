// Paragraph formats over ranges: collecting the common record of the paragraphs a list of ranges
// touches, applying a record under a mask, indents, page edges and line width, and the in-place
// changes of procedures and tab kind bits.

#include "engine/format/TEParagraphRanges.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace TextEngine {
namespace {

// Kinds above these bits belong to the ruler.
constexpr std::int64_t kEngineTabKindBits = 0xFFF;
// The compared part takes in the procedures but stops short of recordFlags and useCount, the
// bookkeeping at the record's end: 1336 - 16 = 1320 bytes.
constexpr std::int64_t kParagraphComparedBytes = offsetof(ParagraphRecord, recordFlags);

// The ranges of a list (null: the selection), each widened to whole paragraphs.
std::vector<OffsetRange> ParagraphRanges(MemoryRef document, MemoryRef ranges) {
    // The given ranges are copied out under a short lock of their own, so the widening below
    // starts with no lock of this function held.
    std::vector<OffsetRange> given;
    std::vector<OffsetRange> out;
    if (ranges) {
        MemoryLock lock(document);
        given = detail::ReadRangeList(ranges, lock.As<Document>()->textLength);
    }
    // Appends what one range widens to; a null range stands for the selection. Nothing here merges
    // the results, so two ranges inside one paragraph can put that paragraph in the list twice,
    // and users of the list must bear repeats.
    auto widen = [&](const OffsetRange* range) {
        MemoryRef list = GetSelectionRanges(document, range, WholeParagraphs::kYes, TrimSpaces::kNo);
        if (!list) return;
        MemoryLock lock(document);
        for (const OffsetRange& r : detail::ReadRangeList(list, lock.As<Document>()->textLength))
            out.push_back(r);
        // The list made for this range belongs to this function and goes once its records are
        // copied.
        DisposeMemory(list);
    };
    if (!ranges) {
        widen(nullptr);
    } else {
        for (const OffsetRange& r : given) widen(&r);
    }
    return out;
}

// Merges paragraph records one by one into a common record and its mask: without accumulate the
// first becomes the record and each later one clears the fields that differ; with accumulate
// every record sets the mask where it agrees with the record.
class ParagraphMerge {
public:
    ParagraphMerge(Document* doc, ParagraphRecord* out, ParagraphRecord* mask, bool accumulate)
        : mDoc(doc), mOut(out), mMask(mask), mAccumulate(accumulate) {}

    // Without accumulate the first record is copied whole and the mask is left as it came, so the
    // caller must hand in a mask with every byte set. With left indents 10, 10 and 20, out keeps
    // 10 and the third record clears the mask of that field.
    void Add(std::int64_t recordIndex) {
        const ParagraphRecord record = SafeRecordCopy<ParagraphRecord>(mDoc->paragraphs, recordIndex);
        if (!mAccumulate && mFirst) {
            *mOut = record;
        } else {
            MergeFormats(&record, mOut, mMask, FormatKind::kParagraph,
                         mAccumulate ? MergeMode::kSetWhereEqual : MergeMode::kClearWhereDifferent);
        }
        mFirst = false;
    }

private:
    Document* mDoc;
    ParagraphRecord* mOut;
    ParagraphRecord* mMask;
    bool mAccumulate;
    bool mFirst = true;
};

// Calls visit(run) for every paragraph run meeting the range.
template <typename Visit>
void VisitParagraphRuns(Document* doc, const OffsetRange& range, Visit& visit) {
    // ForEachRun takes a plain function and a context pointer, so the lambda captures nothing and
    // the visitor travels as the context. The visitor is used by address and has to live until the
    // walk ends.
    auto call = [](void* context, FormatRun* run, std::int64_t) { (*static_cast<Visit*>(context))(*run); };
    ForEachRun(doc, RunKind::kParagraph, &visit, call, range.start, range.end);
}

// The same for each of the ranges.
template <typename Visit>
void VisitParagraphRuns(Document* doc, const std::vector<OffsetRange>& ranges, Visit visit) {
    // A run that meets two ranges is visited once for each: a run over 0 to 100 comes twice for
    // the ranges 0 to 20 and 50 to 70. Visitors must give the same result when a run is repeated.
    for (const OffsetRange& r : ranges) VisitParagraphRuns(doc, r, visit);
}

// What ApplyParagraphFormats passes to ChangeParagraphOfRun through the change context. Both
// pointers are borrowed from the caller and must stay valid until the last ChangeRuns call
// returns.
struct ParagraphEdit {
    const ParagraphRecord* record = nullptr;
    const ParagraphRecord* mask = nullptr;
};

// Answers the record index the run is to name from now on; the run's own index means no change.
// The stored record is never edited, since other runs may name it too: the masked fields go into a
// copy, which is added as a record.
std::uint16_t ChangeParagraphOfRun(RunChangeContext* context, const FormatRun* run) {
    const auto* edit = static_cast<const ParagraphEdit*>(context->data);
    Document* doc = context->doc;
    const ParagraphRecord old = SafeRecordCopy<ParagraphRecord>(doc->paragraphs, run->recordIndex);
    ParagraphRecord updated = old;
    if (!CopyMasked(&updated, *edit->record, *edit->mask)) return run->recordIndex;
    // The procedure is taken from the updated record, so when the mask covers the procedures it is
    // the newly given one that hears of the change. It gets both states, which is why old is kept
    // apart.
    if (updated.procs.tabsChanged) updated.procs.tabsChanged(doc, &old, &updated, 0);
    // The copy still carries the old record's flags and count. A record used by 5 runs would
    // otherwise pass on a count of 5, and perhaps the named flag, to a format no run names yet.
    updated.recordFlags = 0;
    updated.useCount = 0;
    return static_cast<std::uint16_t>(AddParagraph(context->document, nullptr, kVerbApplyFormat, &updated));
}

// The smallest range covering the whole list, text between the ranges included: 10 to 20 and 40 to
// 50 give 10 to 50. The list must not be empty, as front() is read first; callers return early in
// that case.
OffsetRange Span(const std::vector<OffsetRange>& ranges) {
    OffsetRange span = ranges.front();
    for (const OffsetRange& r : ranges) {
        span.start = std::min(span.start, r.start);
        span.end = std::max(span.end, r.end);
    }
    return span;
}

// The container of the line segment that starts at offset, else of the one before it that holds it.
std::int64_t ContainerOfOffset(Document* doc, std::int64_t offset) {
    const TextBlock found = *FindTextBlock(doc, offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    if (!found.lines) return 0;
    MemoryLock lock(found.lines);
    const LineRecord* lines = lock.As<LineRecord>();
    // Line offsets count from the start of their block. Offset 130 in a block beginning at 100 is
    // 30; with segments at 0, 20 and 40 the loop passes 0 and 20, stops at 40 and answers the
    // container of the one at 20.
    const std::int64_t local = offset - found.begin;
    std::int64_t container = 0;
    for (std::int64_t i = 0, n = GetRecordCount(found.lines); i < n && lines[i].flags != kLineEndRecord;
         ++i) {
        if (lines[i].offset > local) break;
        container = lines[i].container;
        // Stopping at an exact match makes the first of several segments with the same offset win;
        // without it the last of them would.
        if (lines[i].offset == local) break;
    }
    return container;
}

// Changes the paragraph records the ranges' runs name, in place.
template <typename Change>
void ChangeRecordsInPlace(MemoryRef document, MemoryRef ranges, bool invalidate, std::int64_t drawMode,
                          Change change) {
    const std::vector<OffsetRange> list = ParagraphRanges(document, ranges);
    if (list.empty()) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    VisitParagraphRuns(doc, list, [&](const FormatRun& run) {
        const std::int64_t count = GetRecordCount(doc->paragraphs);
        // An index past the table is skipped. Falling back to record 0, as the reading functions
        // do, would here write into a format the run does not name.
        if (run.recordIndex >= count) return;
        MemoryLock records(doc->paragraphs);
        change(&records.As<ParagraphRecord>()[run.recordIndex]);
    });
    const OffsetRange span = Span(list);
    if (invalidate) InvalidateTextRange(doc, span.start, span.end);
    // Mode 0 leaves the layout alone here, whereas ApplyParagraphFormats calls RelayoutAndRedraw
    // in every mode.
    if (drawMode != 0) detail::RelayoutAndRedraw(doc, span.start, span.end, drawMode, true);
}

// Serves for masks too, where the numbers are byte patterns and not distances: a field with every
// mask byte set reads as -1, a cleared one as 0.
ParagraphIndents IndentsOf(const ParagraphRecord& record) {
    return {record.leftIndent, record.rightIndent, record.firstIndent};
}

void SetIndents(ParagraphRecord* record, const ParagraphIndents& indents) {
    record->leftIndent = indents.left;
    record->rightIndent = indents.right;
    record->firstIndent = indents.first;
}

}  // namespace

std::int64_t CollectStyleAttributes(MemoryRef document, MemoryRef ranges, bool accumulate,
                                    ParagraphRecord* out, ParagraphRecord* mask) {
    if (!document || !out || !mask) return 0;
    if (!accumulate) FillParagraph(out, 0);
    // The mask starts from the opposite end in the two modes, because merging only clears bits
    // without accumulate and only sets them with it. When the ranges give no paragraph, these
    // fills are the whole result.
    FillParagraph(mask, accumulate ? 0 : 0xFF);
    const std::vector<OffsetRange> list = ParagraphRanges(document, ranges);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    ParagraphMerge merge(doc, out, mask, accumulate);
    // A whole script has thousands of paragraph runs over a few formats: merging a format again
    // changes nothing, so each one is merged once.
    std::vector<bool> merged(0x10000, false);
    VisitParagraphRuns(doc, list, [&](const FormatRun& run) {
        if (merged[run.recordIndex]) return;
        merged[run.recordIndex] = true;
        merge.Add(run.recordIndex);
    });
    // An answer of 0 can mean an empty list or a first paragraph at the start of the text.
    return list.empty() ? 0 : list.front().start;
}

std::vector<ParagraphFormat> CollectParagraphFormats(MemoryRef document,
                                                     const std::vector<OffsetRange>& paragraphs) {
    std::vector<ParagraphFormat> formats(paragraphs.size());
    // The list already has its full size, so each format lands at its paragraph's index. It has to
    // be copied, as the reference handed over ends with the call.
    auto keep = [](void* context, std::size_t index, const ParagraphFormat& format, std::int64_t) {
        (*static_cast<std::vector<ParagraphFormat>*>(context))[index] = format;
    };
    ForEachParagraphFormat(document, paragraphs, &formats, keep);
    return formats;
}

void ForEachParagraphFormat(MemoryRef document, const std::vector<OffsetRange>& paragraphs, void* context,
                            ParagraphFormatVisit visit) {
    if (!visit) return;
    ParagraphFormat format;
    if (!document) {
        // Without a document each paragraph still gets its visit, with a default-constructed
        // format and no record index, so results kept by index stay lined up.
        for (std::size_t i = 0; i < paragraphs.size(); ++i) visit(context, i, format, -1);
        return;
    }
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // A paragraph meets one run or a few: the records already merged are looked for among them.
    std::vector<std::uint16_t> merged;
    // The format of each single record met so far, by record index (a script uses a few of them
    // in turn, paragraph after paragraph).
    std::vector<std::int32_t> slots;
    // Slots hold positions in this vector and not pointers, because growing it may move the
    // formats. For the same reason a visitor can't keep the reference it is given.
    std::vector<ParagraphFormat> singles;
    // One list for the whole walk (the visits only read): the paragraphs come in text order, so
    // the run holding each start is found by stepping on from the one before, as Find finds it.
    const RunList runs(doc, RunKind::kParagraph);
    std::int64_t at = -1;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        merged.clear();
        const OffsetRange& paragraph = paragraphs[i];
        // Stepping on works only from a known run at or before the start. The first paragraph, a
        // start at or below 0, a list without a real run and a step back in the text all go
        // through Find.
        if (at < 0 || paragraph.start <= 0 || runs.Count() < 2 || paragraph.start < runs.Start(at)) {
            at = runs.Find(paragraph.start);
        } else {
            while (at + 1 < runs.Count() - 1 && runs.Start(at + 1) <= paragraph.start) ++at;
        }
        // The last entry only closes the list, hence Count() - 1. With runs at 0, 50 and 120 and
        // the end at 200, paragraph 60 to 130 takes the runs at 50 and 120. The run at the start
        // is taken whatever the end is, so an empty paragraph has a format too.
        for (std::int64_t r = at; r < runs.Count() - 1 && (r == at || runs.Start(r) < paragraph.end); ++r) {
            const std::uint16_t index = runs.RecordIndex(r);
            // Runs naming 4, 7 and 4 leave 4 and 7, in the order met; the first one supplies the
            // values of the common record.
            if (std::find(merged.begin(), merged.end(), index) == merged.end()) merged.push_back(index);
        }
        const auto merge = [doc, &merged](ParagraphFormat& out) {
            FillParagraph(&out.record, 0);
            FillParagraph(&out.mask, 0xFF);
            ParagraphMerge merging(doc, &out.record, &out.mask, false);
            for (const std::uint16_t index : merged) merging.Add(index);
        };
        if (merged.size() != 1) {
            merge(format);
            visit(context, i, format, -1);
            continue;
        }
        const std::uint16_t record = merged.front();
        if (record >= slots.size()) slots.resize(record + 1u, -1);
        if (slots[record] < 0) {
            // The size is read before the new element is added, so it is that element's index:
            // with 2 formats made, the slot gets 2.
            slots[record] = static_cast<std::int32_t>(singles.size());
            merge(singles.emplace_back());
        }
        visit(context, i, singles[static_cast<std::size_t>(slots[record])], record);
    }
}

std::int64_t ApplyParagraphFormats(MemoryRef document, MemoryRef ranges, const ParagraphRecord* record,
                                   const ParagraphRecord* mask, std::int64_t drawMode) {
    if (!document || !record || !mask) return 0;
    if (drawMode != 0) DrawCaret(document, kCaretHide);
    const std::vector<OffsetRange> list = ParagraphRanges(document, ranges);
    if (list.empty()) return 0;
    MemoryRef runs = nullptr;
    {
        MemoryLock lock(document);
        // Only the reference is taken under this lock, which ends before ChangeRuns; the callback
        // adds records through the document reference.
        runs = lock.As<Document>()->paragraphRuns;
    }
    ParagraphEdit edit{record, mask};
    RunChangeContext context;
    context.document = document;
    context.kind = RunKind::kParagraph;
    context.data = &edit;
    // One context serves all the ranges, so its change count adds up over them. For a paragraph
    // listed twice the second pass finds the masked fields already in place and the run keeps its
    // record.
    for (const OffsetRange& r : list) ChangeRuns(runs, &context, ChangeParagraphOfRun, r.start, r.end);
    FinishFormatChange(document, &context, nullptr, InvalidateChange::kYes, 0);
    const OffsetRange span = Span(list);
    MemoryLock lock(document);
    detail::RelayoutAndRedraw(lock.As<Document>(), span.start, span.end, drawMode, true);
    return context.changes;
}

void GetParagraphRecord(MemoryRef document, std::int64_t index, ParagraphRecord* out) {
    if (!document || !out) return;
    MemoryLock lock(document);
    *out = SafeRecordCopy<ParagraphRecord>(lock.As<Document>()->paragraphs, index);
}

void GetParagraphRecordAt(MemoryRef document, std::int64_t offset, ParagraphRecord* out) {
    if (!document || !out) return;
    std::int64_t style = 0;
    std::int64_t paragraph = 0;
    // This is only a look, so the records' use counts must not rise: no run or other holder would
    // ever give the use back. The style index is asked for along with the paragraph's but not
    // used.
    FormatsAt(document, offset, &style, &paragraph, CountUse::kNo);
    GetParagraphRecord(document, paragraph, out);
}

std::int64_t ParagraphLineWidth(MemoryRef document, std::int64_t offset) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    Rect bounds{};
    GetShapeBounds(doc->pageArea, &bounds);
    const ParagraphRecord* paragraph =
        ParagraphAt(document, std::clamp<std::int64_t>(offset, 0, doc->textLength));
    // ParagraphAt leaves the paragraph table locked for the pointer it answers. The record is
    // copied before the matching unlock below, and the pointer must not be used after it.
    const ParagraphRecord record = paragraph ? *paragraph : ParagraphRecord{};
    UnlockMemory(doc->paragraphs);
    std::int64_t width = bounds.right - bounds.left - record.leftIndent - record.rightIndent;
    // Subtracting a negative indent widens the result: an area 500 wide with indents 40 and 20
    // gives 440, and a first indent of -15 makes it 455. A positive first indent is left out, as
    // it narrows the first line only.
    if (record.firstIndent < 0) width -= record.firstIndent;
    return width;
}

void GetParagraphIndents(MemoryRef document, MemoryRef ranges, ParagraphIndents* out, ParagraphIndents* mask,
                         std::int64_t* pageLeft, std::int64_t* pageRight) {
    if (!document) return;
    ParagraphRecord record;
    ParagraphRecord recordMask;
    std::int64_t at = CollectStyleAttributes(document, ranges, false, &record, &recordMask);
    if (out) *out = IndentsOf(record);
    if (mask) *mask = IndentsOf(recordMask);
    if (!pageLeft && !pageRight) return;
    // For given ranges the offset is the start of the first widened paragraph; for the selection
    // the insertion offset replaces it, and the two can lie on different pages.
    if (!ranges) {
        MemoryLock lock(document);
        at = detail::InsertionOffset(lock.As<Document>());
    }
    GetPageEdgesAt(document, at, pageLeft, pageRight);
}

void GetPageEdgesAt(MemoryRef document, std::int64_t at, std::int64_t* pageLeft, std::int64_t* pageRight) {
    if (!document || (!pageLeft && !pageRight)) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    Rect page{};
    // When all containers share both edges, container 0 answers for every offset and the line
    // lookup, which may have to lay out text, is spared.
    if (ContainersShareLeftAndRight(doc))
        ContainerRect(doc, 0, &page);
    else
        GetPageRectOfOffset(doc, at, kPageShiftNone, &page);
    if (pageLeft) *pageLeft = page.left;
    if (pageRight) *pageRight = page.right;
}

bool GetUniformPageEdges(MemoryRef document, std::int64_t* pageLeft, std::int64_t* pageRight) {
    if (!document) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // On false neither pointer is written, and the caller has to ask GetPageEdgesAt for each
    // offset.
    if (!ContainersShareLeftAndRight(doc)) return false;
    Rect page{};
    ContainerRect(doc, 0, &page);
    if (pageLeft) *pageLeft = page.left;
    if (pageRight) *pageRight = page.right;
    return true;
}

void SetParagraphIndents(MemoryRef document, MemoryRef ranges, const ParagraphIndents& indents,
                         const ParagraphIndents& mask, std::int64_t drawMode) {
    ParagraphRecord record;
    ParagraphRecord recordMask;
    FillParagraph(&record, 0);
    // The zero fill matters: a default-constructed record has a defaultTabSpacing of 24, which in
    // a mask would mark the tab spacing as a field to apply. After it only the three indents can
    // count; a mask of -1, 0, 0 changes the left indent alone.
    FillParagraph(&recordMask, 0);
    SetIndents(&record, indents);
    SetIndents(&recordMask, mask);
    ApplyParagraphFormats(document, ranges, &record, &recordMask, drawMode);
}

bool GetPageRectOfOffset(Document* doc, std::int64_t offset, std::int64_t shift, Rect* out) {
    if (!doc || !out) return false;
    offset = std::clamp<std::int64_t>(offset, 0, doc->textLength);
    const std::int64_t container = shift == kPageShiftFirstPage ? 0 : ContainerOfOffset(doc, offset);
    if (!ContainerRect(doc, container, out)) return false;
    // Negative values are markers and not distances, so the rectangle can be moved right but never
    // left.
    if (shift >= 0) OffsetRect(out, shift, 0);
    return true;
}

bool GetPageRectOfOffset(MemoryRef document, std::int64_t offset, std::int64_t shift, Rect* out) {
    if (!document) return false;
    MemoryLock lock(document);
    return GetPageRectOfOffset(lock.As<Document>(), offset, shift, out);
}

std::int64_t SetMatchingParagraphProcs(MemoryRef document, const ParagraphProcs* procs, const void* pattern,
                                       const void* mask, std::int64_t length, std::int64_t value1,
                                       std::int64_t value2, bool invalidate, std::int64_t drawMode) {
    if (!document || !procs) return 0;
    // A longer request is cut to the compared part, 5000 to 1320, and a negative one becomes 0.
    // The procedures lie inside that part, so a pattern can pick records by those they hold now.
    length = std::clamp<std::int64_t>(length, 0, kParagraphComparedBytes);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return detail::InstallWhereMatching<ParagraphRecord>(
        doc, doc->paragraphs,
        [&](const ParagraphRecord& record) { return WordsMatch(&record, pattern, mask, nullptr, length); },
        [&](ParagraphRecord& record) {
            // All 7 slots are replaced, null ones included; nothing is filled in from the record's
            // former procedures.
            record.procs = *procs;
            record.paragraphReserved13 = value1;
            record.paragraphReserved14 = value2;
        },
        invalidate, drawMode, true);
}

void SetTabKindBits(MemoryRef document, MemoryRef ranges, MemoryRef tabs, bool invalidate,
                    std::int64_t drawMode) {
    if (!document || !tabs) return;
    // A stop takes 32 bytes and a partial one at the end is dropped, so 100 bytes give 3 stops.
    const std::int64_t listCount = std::min<std::int64_t>(GetByteSize(tabs) / sizeof(TabStop), kMaxTabStops);
    std::vector<TabStop> list(static_cast<std::size_t>(std::max<std::int64_t>(listCount, 0)));
    if (!list.empty()) {
        MemoryLock lock(tabs);
        std::copy_n(lock.As<const TabStop>(), list.size(), list.data());
    }
    ChangeRecordsInPlace(document, ranges, invalidate, drawMode, [&](ParagraphRecord* paragraph) {
        // Stops are paired by position, and the shorter side sets the count: 5 stops in the
        // paragraph and 3 given change the first 3. The stored count is clamped because it indexes
        // a fixed array.
        const std::int64_t n =
            std::min<std::int64_t>(std::clamp<std::int64_t>(paragraph->tabCount, 0, kMaxTabStops),
                                   static_cast<std::int64_t>(list.size()));
        for (std::int64_t i = 0; i < n; ++i) {
            // The low bits are ORed as well: a given 0x1000 turns kind 2 into 0x1002, but a given
            // 2 turns kind 1 into 3, a right tab. A list that is to keep the engine's kinds
            // carries only bits above the low 12.
            if (list[i].kind != 0) paragraph->tabs[i].kind |= list[i].kind;
        }
    });
}

void ClearTabKindBits(MemoryRef document, MemoryRef ranges, bool invalidate, std::int64_t drawMode) {
    if (!document) return;
    ChangeRecordsInPlace(document, ranges, invalidate, drawMode, [](ParagraphRecord* paragraph) {
        // Goes over all 32 slots whatever tabCount says, so bits in unused stops go too; 0x1002
        // becomes 2 again.
        for (TabStop& stop : paragraph->tabs) stop.kind &= kEngineTabKindBits;
    });
}

}  // namespace TextEngine
