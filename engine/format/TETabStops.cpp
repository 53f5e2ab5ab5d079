// Tab stops of the paragraphs of a range: setting and removing stops by position, reading the
// stops the paragraphs share, and the origin tab positions are measured from.

#include "engine/format/TEFormatRanges.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int16_t kTabStopBytes = sizeof(TabStop);
constexpr std::int16_t kTabCountBytes = sizeof(std::int64_t);

// The change handed to ChangeTabsOfRun through the run context. It borrows both arrays, so they
// must outlive the ChangeRuns calls; a null enable means that all the stops apply.
struct TabChange {
    const TabStop* stops = nullptr;
    const std::uint8_t* enable = nullptr;
    std::int64_t count = 0;
};

// The stored count is clamped before it is used as a bound, so a count of -1 reads as no stops and
// one that is too large stays inside the tabs array.
std::int64_t ValidTabCount(const ParagraphRecord& paragraph) {
    return std::clamp<std::int64_t>(paragraph.tabCount, 0, kMaxTabStops);
}

std::int64_t FindStopAt(const ParagraphRecord& paragraph, std::int64_t position) {
    for (std::int64_t i = 0, n = ValidTabCount(paragraph); i < n; ++i) {
        if (paragraph.tabs[i].position == position) return i;
    }
    return -1;
}

// Needs an index below the valid count. With stops at 10, 20 and 30, removing index 1 moves 30
// down, clears the third entry and leaves a count of 2.
void RemoveStop(ParagraphRecord* paragraph, std::int64_t at) {
    const std::int64_t count = ValidTabCount(*paragraph);
    std::copy(paragraph->tabs + at + 1, paragraph->tabs + count, paragraph->tabs + at);
    paragraph->tabs[count - 1] = TabStop{};
    paragraph->tabCount = static_cast<std::int16_t>(count - 1);
}

// One given stop over the paragraph's stops; answers whether anything changed.
bool ApplyStop(ParagraphRecord* paragraph, const TabStop& given) {
    // The position identifies a stop, so a paragraph gets at most one change per given stop: kind
    // 0 removes the stop at that position, and another kind replaces it.
    const std::int64_t at = FindStopAt(*paragraph, given.position);
    if (at >= 0) {
        if (paragraph->tabs[at] == given) return false;
        if (given.kind == 0) {
            RemoveStop(paragraph, at);
        } else {
            paragraph->tabs[at] = given;
        }
        return true;
    }
    const std::int64_t count = ValidTabCount(*paragraph);
    if (given.kind == 0 || count >= kMaxTabStops) return false;
    // A new stop goes after the existing ones, whatever its position; the array is not kept sorted
    // here.
    paragraph->tabs[count] = given;
    paragraph->tabCount = static_cast<std::int16_t>(count + 1);
    return true;
}

// Answers the record index the run shall have. Records are shared between runs, so the paragraph
// is edited as a copy and added to the table, and the run keeps its old index when nothing
// changed.
std::uint16_t ChangeTabsOfRun(RunChangeContext* context, const FormatRun* run) {
    const auto* change = static_cast<const TabChange*>(context->data);
    Document* doc = context->doc;
    const ParagraphRecord old = SafeRecordCopy<ParagraphRecord>(doc->paragraphs, run->recordIndex);
    if (old.tabCount >= kMaxTabStops) return run->recordIndex;
    ParagraphRecord updated = old;
    updated.tabCount = static_cast<std::int16_t>(ValidTabCount(old));
    bool changed = false;
    for (std::int64_t i = 0; i < change->count; ++i) {
        if (change->enable && change->enable[i] == 0) continue;
        changed |= ApplyStop(&updated, change->stops[i]);
    }
    if (!changed) return run->recordIndex;
    // Called before the record is added, so whatever the procedure writes into updated is part of
    // what AddParagraph looks up and stores. The count passed includes stops that enable switched
    // off.
    if (old.procs.tabsChanged) old.procs.tabsChanged(doc, &old, &updated, change->count);
    // With its flags cleared the copy is added as a plain record, even when it was made from a
    // named one; a positive named style id is then stored negated.
    updated.recordFlags = 0;
    updated.useCount = 0;
    return static_cast<std::uint16_t>(AddParagraph(context->document, nullptr, kVerbApplyFormat, &updated));
}

// The paragraph ranges of a given range or of the selection, widened to whole paragraphs.
std::vector<OffsetRange> TakeParagraphRanges(MemoryRef document, const OffsetRange* range) {
    // The returned list belongs to this function: its ranges are copied out, clamped to the text,
    // and the list is disposed.
    MemoryRef list = GetSelectionRanges(document, range, WholeParagraphs::kYes, TrimSpaces::kNo);
    if (!list) return {};
    MemoryLock lock(document);
    std::vector<OffsetRange> ranges = detail::ReadRangeList(list, lock.As<Document>()->textLength);
    DisposeMemory(list);
    return ranges;
}

// Empties a caller's reference and gives it another record size; the bytes it has room for stay.
void ResetRecords(MemoryRef ref, std::int16_t recordSize) {
    SetRecordCount(ref, 0);
    BlockHeader* header = GetHeader(ref);
    if (header->recordSize > 0 && header->recordSize != recordSize) {
        // The room is counted in records, so it is converted to keep the same bytes: room for 10
        // records of 8 bytes becomes room for 5 of 16.
        header->allocated = header->allocated * header->recordSize / recordSize;
        header->recordSize = recordSize;
    }
}

template <typename Record>
void AppendTo(MemoryRef ref, const Record& record) {
    *static_cast<Record*>(AppendRecords(ref, 1, ClearMode::kClear)) = record;
    // Balances the lock that AppendRecords leaves on the block.
    UnlockMemory(ref);
}

// The stops collected over the paragraphs, with how many paragraphs had each stop unchanged.
struct CollectedTabs {
    // The two vectors run in parallel: counts[k] belongs to stops[k], in the order the positions
    // were first met.
    std::vector<TabStop> stops;
    std::vector<std::int64_t> counts;
    std::int64_t paragraphsWithStops = 0;

    void Add(const ParagraphRecord& paragraph) {
        const std::int64_t n = ValidTabCount(paragraph);
        // A paragraph without stops is not counted, so it does not keep the others from sharing
        // theirs.
        if (n == 0) return;
        ++paragraphsWithStops;
        for (std::int64_t i = 0; i < n; ++i) Add(paragraph.tabs[i]);
    }
    void Add(const TabStop& stop) {
        for (std::size_t k = 0; k < stops.size(); ++k) {
            if (stops[k].position != stop.position) continue;
            // A different stop at the same position resets the count, which can then no longer
            // catch up with paragraphsWithStops: left, centred, left at one position counts 1, 0,
            // 1 against 3.
            counts[k] = stops[k] == stop ? counts[k] + 1 : 0;
            return;
        }
        stops.push_back(stop);
        counts.push_back(1);
    }
};

}  // namespace

void SetTabs(MemoryRef document, const OffsetRange* range, const TabStop* stops, const std::uint8_t* enable,
             std::int64_t count, std::int64_t drawMode) {
    if (!document || !stops || count <= 0) return;
    TabChange change{stops, enable, std::min<std::int64_t>(count, kMaxTabStops)};
    const std::vector<OffsetRange> ranges = TakeParagraphRanges(document, range);
    if (ranges.empty()) return;
    // Hidden only once there is something to change, so that the early returns above leave the
    // caret as it was.
    if (drawMode != 0) DrawCaret(document, kCaretHide);
    MemoryRef runs = nullptr;
    {
        MemoryLock lock(document);
        runs = lock.As<Document>()->paragraphRuns;
    }
    RunChangeContext context;
    context.document = document;
    context.kind = RunKind::kParagraph;
    context.data = &change;
    for (const OffsetRange& r : ranges) ChangeRuns(runs, &context, ChangeTabsOfRun, r.start, r.end);
    FinishFormatChange(document, &context, nullptr, InvalidateChange::kYes, drawMode);
}

void SetTab(MemoryRef document, const OffsetRange* range, const TabStop& stop, std::int64_t drawMode) {
    SetTabs(document, range, &stop, nullptr, 1, drawMode);
}

void SetTabList(MemoryRef document, const OffsetRange* range, MemoryRef stops, MemoryRef enable,
                std::int64_t drawMode) {
    if (!stops) return;
    // Bytes left over after the last whole stop are ignored.
    const std::int64_t count = std::min<std::int64_t>(GetByteSize(stops) / kTabStopBytes, kMaxTabStops);
    if (count <= 0) return;
    std::vector<TabStop> given(static_cast<std::size_t>(count));
    {
        MemoryLock lock(stops);
        std::copy_n(lock.As<const TabStop>(), count, given.data());
    }
    std::vector<std::uint8_t> enabled;
    if (enable) {
        // Flags start at 0, so a stop beyond the end of the enable list is skipped: with three
        // stops and two flag bytes, the third is not applied.
        enabled.assign(static_cast<std::size_t>(count), 0);
        const std::int64_t bytes = std::min<std::int64_t>(GetByteSize(enable), count);
        MemoryLock lock(enable);
        std::copy_n(lock.As<const std::uint8_t>(), bytes, enabled.data());
    }
    SetTabs(document, range, given.data(), enable ? enabled.data() : nullptr, count, drawMode);
}

void GetTabs(MemoryRef document, const OffsetRange* range, MemoryRef stops, MemoryRef counts,
             std::int64_t* outOrigin) {
    if (!document) return;
    if (stops) ResetRecords(stops, kTabStopBytes);
    if (counts) ResetRecords(counts, kTabCountBytes);
    const std::vector<OffsetRange> ranges = TakeParagraphRanges(document, range);
    CollectedTabs collected;
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        // The visitor captures nothing, so the document and the collector reach it through the
        // context pointer.
        auto visit = [](void* context, FormatRun* run, std::int64_t) {
            auto* pair = static_cast<std::pair<Document*, CollectedTabs*>*>(context);
            pair->second->Add(SafeRecordCopy<ParagraphRecord>(pair->first->paragraphs, run->recordIndex));
        };
        std::pair<Document*, CollectedTabs*> pair{doc, &collected};
        for (const OffsetRange& r : ranges)
            ForEachRun(doc, RunKind::kParagraph, &pair, visit, r.start, r.end);
    }
    for (std::size_t k = 0; k < collected.stops.size(); ++k) {
        if (stops) AppendTo(stops, collected.stops[k]);
        // A stop that all the paragraphs with stops have unchanged is marked -1, any other 0:
        // found in 2 of 3 such paragraphs, it gets 0.
        const std::int64_t all = collected.counts[k] == collected.paragraphsWithStops ? -1 : 0;
        if (counts) AppendTo(counts, all);
    }
    if (!outOrigin) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Without a range to measure from, the origin is taken at the insertion offset.
    const std::int64_t at = ranges.empty() ? detail::InsertionOffset(doc) : ranges.front().start;
    Rect page{};
    GetPageRectOfOffset(doc, at, doc->tabOrigin, &page);
    *outOrigin = page.left;
}

void SetTabOrigin(MemoryRef document, std::int64_t value) {
    if (!document) return;
    MemoryLock lock(document);
    // Only the value is stored; nothing is laid out or redrawn here. GetTabs passes it on when it
    // looks up the page rectangle.
    lock.As<Document>()->tabOrigin = value;
}

std::int64_t GetTabOrigin(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return lock.As<Document>()->tabOrigin;
}

}  // namespace TextEngine
