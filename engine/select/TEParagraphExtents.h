#pragma once
// The paragraphs of a document as its layout has them, read in one walk over the text, its
// paragraph runs and the line segments of its blocks: for measures that ask about every paragraph
// at once (the lengths and pages of all scenes), which would otherwise locate each paragraph's
// ends on the lines one query at a time.

#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace TextEngine {

// One paragraph. Offsets are UTF-16 units from the start of the text; coordinates are the
// engine's document coordinates (running on across pages), before the visual origin is taken off.
struct ParagraphExtent {
    // Its range as paragraphRangeProc gives it: the first unit and the unit after its break (the
    // text's end for the last paragraph; an empty range for the empty paragraph after a final
    // break).
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The paragraph style id of the paragraph record in force at its start (0 without records).
    std::int64_t namedParagraphStyleId = 0;
    // The page (container) of the segment holding its start, as the lines stand; -1 when they
    // cannot tell (a block without lines, or an empty line that ends a block).
    std::int64_t page = -1;
    // Top and bottom of what GetOffsetRangeBounds gives for the range from its start to its last
    // unit (its start, when empty); valid only when measured.
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    // False where the segments alone cannot say what the range bounds would give: a block that
    // would be laid out first, a segment without height, a range end that the caret rules would
    // move to another line. The caller asks the range bounds for those paragraphs.
    bool measured = false;
};

// Every paragraph of the document in text order. Nothing is laid out.
std::vector<ParagraphExtent> GetParagraphExtents(MemoryRef document);
// The paragraphs from the one holding `from` to the one holding `to` (UTF-16 offsets), each as
// the walk over the whole document gives it: for measures of a few parts of a long text.
std::vector<ParagraphExtent> GetParagraphExtents(MemoryRef document, std::int64_t from, std::int64_t to);
// The same paragraphs with only their ranges and paragraph styles (nothing measured): for walks
// that ask what every paragraph is, not where it lies.
std::vector<ParagraphExtent> GetParagraphRanges(MemoryRef document);
// The same for the paragraphs from the one holding `from` to the one holding `to`, as the walk
// over the whole document gives them: for a caller that knows the other paragraphs already.
std::vector<ParagraphExtent> GetParagraphRanges(MemoryRef document, std::int64_t from, std::int64_t to);
// The starts of the paragraphs GetParagraphRanges gives whose paragraph style id the test accepts,
// in text order. The test is asked once a paragraph record (with the default paragraph procedure),
// and only the text of the runs it accepts is read for paragraphs: for a walk that wants a few
// paragraphs of a long text (its scene headings).
std::vector<std::int64_t> GetStyledParagraphStarts(MemoryRef document,
                                                   const std::function<bool(std::int64_t)>& accepts);
// GetParagraphExtents from what GetParagraphRanges gave for the text as it still is: for a walk
// that asks both, so that the text is not read for its paragraphs twice.
std::vector<ParagraphExtent> MeasureParagraphRanges(MemoryRef document,
                                                    std::vector<ParagraphExtent> paragraphs);

}  // namespace TextEngine
