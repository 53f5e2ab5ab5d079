#pragma once
// The report of what moved the page breaks: whatever changes lines or text says which text it
// changed, so that a reader of the page starts (PageStartsKeeper, TELineQueries.h) reads again only
// the pages whose first lines may have moved instead of walking every block. Each note moves the
// layout stamp as NoteLayoutChange does; NoteLayoutChange itself says nothing of where, and the
// next reading then walks the whole text.

#include <cstdint>

namespace TextEngine {

struct Document;
struct PageBreakReport;
struct TextBlock;

// The lines of the block change now or are about to (their offsets, pages or places): the
// pages any of its lines lay on before or lie on after may start elsewhere. Inside a look-ahead,
// which puts every block back as it found it, only the stamp moves.
void NoteBlockLinesChange(Document* doc, const TextBlock& block);
// A look-ahead leaves its own lines in the block instead of the block's (even inside another).
void NoteLookAheadLinesKept(Document* doc, const TextBlock& block);
// Only marks changed (blocks asked for layout, lines moved up or down on their pages): no line
// starts elsewhere nor lies on another page. The stamp moves.
void NoteLayoutMarks(Document* doc);
// The text changed: offsets at or after `from` (of the text before the change) moved by `by`,
// and offsets between from + by and from, removed, now lie at from + by.
void NoteTextShift(Document* doc, std::int64_t from, std::int64_t by);

// What a reading taken at a layout stamp must read again: the text shifts since, applied in order,
// and the text (after them) whose lines changed; `known` is false when the report no longer
// reaches back to the stamp (or never did), and the reading must walk the whole text.
struct PageBreakChanges {
    struct Shift {
        std::int64_t from = 0;
        std::int64_t by = 0;
        // The lowest offset the shift moves.
        std::int64_t Lowest() const { return by < 0 ? from + by + 1 : from; }
        std::int64_t Moved(std::int64_t offset) const {
            if (offset >= from) return offset + by;
            return by < 0 && offset > from + by ? from + by : offset;
        }
    };
    bool known = false;
    int shiftCount = 0;
    Shift shifts[8];
    std::int64_t changedBegin = 0;  // [changedBegin, changedEnd]; none while begin > end
    std::int64_t changedEnd = -1;

    // The offset of the text at the reading moved through the shifts.
    std::int64_t Moved(std::int64_t offset) const;
};
PageBreakChanges PageBreakChangesSince(const Document* doc, std::uint64_t stamp);

namespace detail {
// Forgets every entry: the next readings walk the whole text (NoteLayoutChange).
void ForgetPageBreakReport(Document* doc);
}  // namespace detail

}  // namespace TextEngine
