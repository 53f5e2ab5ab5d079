#pragma once
// Paragraph formats over ranges: the common paragraph record of the paragraphs a list of ranges
// touches (with a mask of the fields all of them share), applying a record under a mask to those
// paragraphs, and the conveniences built on them: indents and page edges, the width of a
// paragraph's lines, installing paragraph procedures into matching records and the tab kind bits
// of the ruler. Ranges are widened to whole paragraphs.
//
// Range lists are memory references of OffsetRange records; null means the selection. Drawing
// modes: 0 lays out without redrawing, 1 redraws in mode 5. Operations take the document
// reference and lock it for the call unless they say `Document*`.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TextEngine {

// The three indents as they lie in the paragraph record.
struct ParagraphIndents {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t first = 0;
};

// GetPageRectOfOffset's shifts other than a horizontal distance.
inline constexpr std::int64_t kPageShiftFirstPage = -1;  // the rectangle of container 0
inline constexpr std::int64_t kPageShiftNone = -2;       // the line's page, unshifted

// Without accumulate: out gets the first paragraph's record and mask the fields all share. With
// accumulate: out stays and mask tells which of its fields all paragraphs share. Answers the first
// range's start (0 when there is none).
std::int64_t CollectStyleAttributes(MemoryRef document, MemoryRef ranges, bool accumulate,
                                    ParagraphRecord* out, ParagraphRecord* mask);

// One whole paragraph's common record as CollectStyleAttributes (without accumulate) gives it.
struct ParagraphFormat {
    ParagraphRecord record;
    ParagraphRecord mask;
};

// For whole paragraphs (ranges as paragraphRangeProc gives them, already widened): what
// CollectStyleAttributes without accumulate answers for a range of each one alone, read in one
// pass over the paragraph runs instead of widening every range again.
std::vector<ParagraphFormat> CollectParagraphFormats(MemoryRef document,
                                                     const std::vector<OffsetRange>& paragraphs);

// What ForEachParagraphFormat hands over for paragraph `index` of its list: the format as
// CollectParagraphFormats gives it (valid during the call only), and `record`, the index of the
// one paragraph record the paragraph's runs name, or -1 when they name several or none. Equal
// `record`s (0 or more) mean equal formats.
using ParagraphFormatVisit = void (*)(void* context, std::size_t index, const ParagraphFormat& format,
                                      std::int64_t record);

// CollectParagraphFormats without a list of formats: a whole text's list would be thousands of
// records of over a kilobyte each for a few distinct formats. A paragraph naming a single record
// met before is handed the format already made for it.
void ForEachParagraphFormat(MemoryRef document, const std::vector<OffsetRange>& paragraphs, void* context,
                            ParagraphFormatVisit visit);

// The masked fields of record over every paragraph of the ranges; unchanged paragraphs keep
// their record and nothing is notified for them. Answers the number of runs changed.
std::int64_t ApplyParagraphFormats(MemoryRef document, MemoryRef ranges, const ParagraphRecord* record,
                                   const ParagraphRecord* mask, std::int64_t drawMode);

// Copies paragraph record index (an index outside the table reads record 0).
void GetParagraphRecord(MemoryRef document, std::int64_t index, ParagraphRecord* out);
// Copies the paragraph record in force at offset.
void GetParagraphRecordAt(MemoryRef document, std::int64_t offset, ParagraphRecord* out);

// The width available to the lines of the paragraph at offset: the page area's width less both
// indents, plus the magnitude of a negative first-line indent.
std::int64_t ParagraphLineWidth(MemoryRef document, std::int64_t offset);

// The common indents (and their mask) of the ranges; pageLeft and pageRight (may be null) get the
// page edges at the first range's start (the insertion offset for the selection).
void GetParagraphIndents(MemoryRef document, MemoryRef ranges, ParagraphIndents* out, ParagraphIndents* mask,
                         std::int64_t* pageLeft, std::int64_t* pageRight);
// The page edges GetParagraphIndents gives for ranges whose first starts at offset (either pointer
// may be null).
void GetPageEdgesAt(MemoryRef document, std::int64_t offset, std::int64_t* pageLeft, std::int64_t* pageRight);
// Whether GetPageEdgesAt gives the same edges at every offset (every page has the first's left and
// right), and those edges (either pointer may be null): a walk over many paragraphs asks once.
bool GetUniformPageEdges(MemoryRef document, std::int64_t* pageLeft, std::int64_t* pageRight);
void SetParagraphIndents(MemoryRef document, MemoryRef ranges, const ParagraphIndents& indents,
                         const ParagraphIndents& mask, std::int64_t drawMode);

// The page rectangle of the line holding offset (kPageShiftFirstPage: of container 0), moved
// right by shift when it is 0 or more. False when the page area has no rectangle.
bool GetPageRectOfOffset(Document* doc, std::int64_t offset, std::int64_t shift, Rect* out);
bool GetPageRectOfOffset(MemoryRef document, std::int64_t offset, std::int64_t shift, Rect* out);

// Every paragraph record that matches pattern under mask over length bytes gets the 7
// procedures and paragraphReserved13 = value1, paragraphReserved14 = value2. When any matched:
// the whole text is invalidated with invalidate, laid out and redrawn with a drawing mode.
// Answers the number of records changed.
std::int64_t SetMatchingParagraphProcs(MemoryRef document, const ParagraphProcs* procs, const void* pattern,
                                       const void* mask, std::int64_t length, std::int64_t value1,
                                       std::int64_t value2, bool invalidate, std::int64_t drawMode);

// ORs the nonzero kinds of tabs (TabStop records) into the kinds of the stops of the ranges'
// paragraphs, stop by stop; ClearTabKindBits keeps the low 12 bits of every kind. Both change the
// records in place.
void SetTabKindBits(MemoryRef document, MemoryRef ranges, MemoryRef tabs, bool invalidate,
                    std::int64_t drawMode);
void ClearTabKindBits(MemoryRef document, MemoryRef ranges, bool invalidate, std::int64_t drawMode);

}  // namespace TextEngine
