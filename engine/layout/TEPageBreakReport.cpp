/*
 * Keeps a ring of recent line and text changes in the document, each under the layout stamp it
 * moved to, and merges those later than a reader's stamp into one answer. A text shift opens a new
 * entry while line changes widen the newest one, so an entry's range is in offsets that already
 * include its own shift.
 */
#include "engine/layout/TEPageBreakReport.h"

#include <algorithm>

#include "engine/document/TEDocument.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {

namespace {

// PageBreakChangesSince appends up to one shift per entry without a bounds check.
static_assert(sizeof(PageBreakChanges::shifts) / sizeof(PageBreakChanges::Shift) >=
              PageBreakReport::kEntries);

PageBreakReport::Entry& EntryAt(PageBreakReport& report, int k) {
    return report.entries[(report.first + k) % PageBreakReport::kEntries];
}

// A new newest entry; the oldest goes when the ring is full, and readings older than it walk.
PageBreakReport::Entry& AddEntry(PageBreakReport& report) {
    if (report.count == PageBreakReport::kEntries) {
        // A reading taken at exactly this stamp has already seen the dropped entry, so it can
        // still be answered.
        report.since = EntryAt(report, 0).stamp;
        report.first = (report.first + 1) % PageBreakReport::kEntries;
        --report.count;
    }
    PageBreakReport::Entry& entry = EntryAt(report, report.count++);
    entry = PageBreakReport::Entry{};
    return entry;
}

// The range [begin, end] made to hold [from, to] as well; an empty one (begin > end) becomes it.
void Widen(std::int64_t& begin, std::int64_t& end, std::int64_t from, std::int64_t to) {
    if (begin > end) {
        begin = from;
        end = to;
        return;
    }
    begin = std::min(begin, from);
    end = std::max(end, to);
}

}  // namespace

void NoteBlockLinesChange(Document* doc, const TextBlock& block) {
    if (!doc) return;
    if (doc->previewDepth > 0) {
        NoteLayoutMarks(doc);
        return;
    }
    NoteLookAheadLinesKept(doc, block);
}

void NoteLookAheadLinesKept(Document* doc, const TextBlock& block) {
    if (!doc) return;
    NoteLayoutMarks(doc);
    PageBreakReport& report = doc->pageBreakReport;
    // Joining the newest entry moves its stamp but not its shiftStamp, so a reader that has seen
    // the shift is not given it twice.
    PageBreakReport::Entry& entry = report.count > 0 ? EntryAt(report, report.count - 1) : AddEntry(report);
    entry.stamp = doc->layoutStamp;
    Widen(entry.changedBegin, entry.changedEnd, block.begin, block.end);
}

void NoteTextShift(Document* doc, std::int64_t from, std::int64_t by) {
    if (!doc || by == 0) return;
    NoteLayoutMarks(doc);
    PageBreakReport::Entry& entry = AddEntry(doc->pageBreakReport);
    entry.stamp = entry.shiftStamp = doc->layoutStamp;
    entry.shiftFrom = from;
    entry.shiftBy = by;
}

std::int64_t PageBreakChanges::Moved(std::int64_t offset) const {
    // Oldest first: each shift's offsets assume the earlier ones are applied.
    for (int k = 0; k < shiftCount; ++k) offset = shifts[k].Moved(offset);
    return offset;
}

PageBreakChanges PageBreakChangesSince(const Document* doc, std::uint64_t stamp) {
    PageBreakChanges changes;
    const PageBreakReport& report = doc->pageBreakReport;
    if (stamp == 0 || stamp < report.since) return changes;
    changes.known = true;
    for (int k = 0; k < report.count; ++k) {
        const PageBreakReport::Entry& entry = report.entries[(report.first + k) % PageBreakReport::kEntries];
        if (entry.stamp <= stamp) continue;
        // With a shift at stamp 5 and lines widened at 7, a reading from 6 takes the range but not
        // the shift.
        if (entry.shiftStamp > stamp) {
            const PageBreakChanges::Shift shift{entry.shiftFrom, entry.shiftBy};
            changes.shifts[changes.shiftCount++] = shift;
            // The range gathered from older entries predates this shift: [10, 20] under a shift
            // from 15 by 5 becomes [10, 25]. The entry's own range is then merged unmoved.
            if (changes.changedBegin <= changes.changedEnd) {
                changes.changedBegin = shift.Moved(changes.changedBegin);
                changes.changedEnd = shift.Moved(changes.changedEnd);
            }
        }
        if (entry.changedBegin <= entry.changedEnd)
            Widen(changes.changedBegin, changes.changedEnd, entry.changedBegin, entry.changedEnd);
    }
    return changes;
}

namespace detail {

// The stamp must move before this call, or readings at the old stamp would still count as known.
void ForgetPageBreakReport(Document* doc) {
    doc->pageBreakReport.count = 0;
    doc->pageBreakReport.first = 0;
    doc->pageBreakReport.since = doc->layoutStamp;
}

}  // namespace detail

}  // namespace TextEngine
