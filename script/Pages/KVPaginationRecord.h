#pragma once
// KVPaginationRecord: what the page-break rules did in their last pass over one text block of a
// screenplay text, kept with the block as its layout data.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "script/Elements/KVElementTypeID.h"

namespace TextEngine {
struct Document;
struct TextBlock;
}  // namespace TextEngine

// The state of the rule pass before one step (the examination of one page boundary) and what
// that step read and changed. Offsets are units from the block's begin; -1 stays -1.
struct KVPaginationStep {
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

    // Where the window is filled from (-1: the block's first line), the boundary the step before
    // examined and watches for not moving (-1: none), and the sentence split the step before
    // left pending (offset 0: a break at a paragraph start).
    std::int64_t fill = -1;
    std::int64_t examined = -1;
    bool splitPending = false;
    std::int64_t splitOffset = 0;
    // The pass's forced breaks and sentence splits so far.
    std::vector<std::int32_t> forced;
    std::vector<std::int32_t> splits;
    // The last line record the step read, and the first line it placed or broke again (kNone
    // when it changed nothing).
    std::int64_t readTo = kNone;
    std::int64_t touchedFrom = kNone;
    // The first line of the window around the boundary the step examined (kNone when it found
    // none): from there to readTo it read line types, paragraph formats and text; before it only
    // the pages of the lines.
    std::int64_t windowFrom = kNone;
    // The characters it read, [textFrom, textTo) (kNone, kNone when none): where a sentence ends
    // before the boundary, and whether the block ends with a paragraph break.
    std::int64_t textFrom = kNone;
    std::int64_t textTo = kNone;
    // The line whose paragraph it asked for a page break before (-1: none), and the answer.
    std::int64_t boundary = -1;
    bool breakBefore = false;
    // The lines of the block whose element types the rules read, and those types.
    std::vector<std::int32_t> typedLines;
    std::vector<KVElementTypeID> types;
};

// What the rule pass reads of the paragraphs besides their lines, asked again for the paragraphs
// an edit rebuilt: the paginate-as element type of the paragraph at a text offset, and whether
// that paragraph asks for a page break before it.
struct KVPaginationReads {
    std::function<KVElementTypeID(std::int64_t)> typeAt;
    std::function<bool(std::int64_t)> breakBeforeAt;
};

// A pass after an edit takes the work up at the first step that read a line the edit changed:
// the steps before it would read and do exactly what they did, so their state and the lines
// before the first line a later step changed stand. The record also holds what those steps
// depended on besides the lines (the locked page starts and the sentence setting), and the
// lines as the pass left them, so that a record the block's lines no longer agree with is never
// taken up. Kept in the block's layout-data memory, which goes with the block.
class KVPaginationRecord {
public:
    // Where a line stands: its start (from the block's begin), its page and its top.
    struct Line {
        std::int64_t offset = 0;
        std::int64_t container = 0;
        std::int64_t top = 0;
        bool operator==(const Line&) const = default;
    };

    std::vector<KVPaginationStep> steps;
    std::vector<std::int32_t> splits;  // the sentence splits the pass left
    // The lines as the pass left them: where each starts, and a digest of the lines up to and
    // with each (start, container and top).
    std::vector<std::int64_t> lineStarts;
    std::vector<std::uint64_t> lineDigests;
    std::vector<std::int64_t> lockedStarts;  // from the block's begin
    bool sentences = false;                  // "BreakDialogueAndActionAtSentences"

    // The block's lines as they stand.
    static std::vector<Line> LinesOf(const TextEngine::TextBlock& block);
    // Keeps where the block's lines start and their digests, as they stand.
    void KeepLinesOf(const TextEngine::TextBlock& block);
    // The record kept with the block; none when there is none or it does not read.
    static std::optional<KVPaginationRecord> Read(const TextEngine::TextBlock& block);
    // Keeps the record with the block, in place of any earlier one.
    void Write(TextEngine::Document* doc, TextEngine::TextBlock& block) const;

    // The first step that read a line starting at or after offset; steps.size() when none did.
    std::size_t FirstStepReading(std::int64_t offset) const;
    // The first line the steps from index on placed or broke again; kNone when they did not.
    std::int64_t TouchedFrom(std::size_t index) const;
    // Whether the block's lines before offset stand as the pass left them.
    bool LinesStandBefore(const TextEngine::TextBlock& block, std::int64_t offset) const;
    // Whether the block's lines start where the pass left them start (wherever they stand): they
    // are still broken as it broke them, at its sentence splits.
    bool LinesStartAsKept(const TextEngine::TextBlock& block) const;
    // Takes the record over an edit after which the block's lines were built again only from
    // offset from to offset to (from the block's begin), when the pass would do again exactly
    // what it did: every line stands on its page and at its height as the pass left it,
    // beginning a paragraph where one began, the lines before from start where they started and
    // those from to on the same number of units further on, and no step read what changed. A
    // step whose window holds a line of the paragraphs the rebuilt lines belong to (the lines
    // between windows are read only for their pages) stands when it read none of the rebuilt
    // characters, neither it nor a later step placed or broke a line before the rebuilt ones
    // ended (it read them as they stand), and those paragraphs answer reads as they answered it;
    // no forced break or sentence split of the pass may fall inside the rebuilt lines. The
    // record's offsets move with the text (a line start among the rebuilt lines to where that
    // line starts now) and it keeps the lines as they stand. False, and the record as it was,
    // otherwise.
    bool FollowLocalEdit(const TextEngine::TextBlock& block, std::int64_t from, std::int64_t to,
                         const KVPaginationReads& reads);

private:
    template <typename Sink>
    void WriteTo(Sink& out) const;
};
