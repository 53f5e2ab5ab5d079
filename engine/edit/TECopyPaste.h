#pragma once
// Copying and pasting ranges: the engine's clipboard unit is a document. Copying takes ranges of
// a document (or its selection) into a new template document with their text, style runs,
// paragraph formats and links, and a range list saying where each range lay relative to the
// first one. Pasting inserts such a document into another at an offset, range by range, carrying
// its formats over; cutting is a copy followed by a deletion; a plain-text copy gives the units
// alone, filtered by a verb. Units move block by block, never more than one block at a time.
//
// Range lists are memory references of OffsetRange records in order; null means the selection.
// Offsets are UTF-16 offsets. Draw modes: 0 does not redraw, 1 stands for 5.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;
struct StyleRecord;

// Above this many units, copying and pasting report their progress through progressProc.
inline constexpr std::int64_t kCopyProgressThreshold = 24000;

// The verbs progressProc is told: of the source while copying, of the target while pasting.
enum CopyProgressVerb : std::int64_t {
    kProgressCopying = 1,
    kProgressPasting = 2,
};

// Reasons handed to the styles' duplicate procedures (AddStyle's verb).
enum StyleCopyReason : std::int64_t {
    kReasonCopyRanges = 5,
    kReasonPasteDocument = 6,
};

// Plain-text filter verbs of CopyRangesAsText: what is left out.
enum CopyFilter : std::int64_t {
    kCopyEverything = 0,
    kCopyWithoutEmbedded = 1,          // runs whose style spans two units per character
    kCopyWithoutMarked = 2,            // runs holding a unit with character property 0x3000000
    kCopyWithoutHidden = 3,            // runs of hidden text, when the document hides hidden text
    kCopyWithoutHiddenOrEmbedded = 4,  // 3 and 1
    kCopyWithoutHiddenOrMarked = 5,    // 3 and 2
};

// attributes2 bit set while an undo record is prepared or performed: paragraph formats are
// copied whole, so that undo restores them exactly.
inline constexpr std::int64_t kAttr2UndoInProgress = 0x200000;

// The character property that kCopyWithoutMarked leaves out.
inline constexpr std::uint32_t kCharMarkedForCopy = 0x3000000;

inline constexpr std::int16_t kTextCopyGrowBy = 512;

enum class PasteFormats : bool { kCarry = false, kNone = true };

// The paragraph copy flag of PasteDocumentEx: whether the first pasted piece starts from its
// source paragraph's start (kWhole) or from where it lands (kFromPiece, the default). Paragraph
// formats always cover whole paragraphs, so the paragraph a piece lands in takes the same format
// either way.
enum class ParagraphCopy : bool { kFromPiece = false, kWhole = true };

// A new template document with the ranges (or the selection); null when nothing is selected or
// on failure. The caller disposes of it (DisposeDocument).
MemoryRef CopyRanges(MemoryRef document, MemoryRef ranges);

// Copies the ranges (or the selection) onto the end of target, or into a new template document
// when target is null, and answers it; null when there is nothing to copy or on failure (a new
// target is disposed of then). The answer's range list holds the copied ranges moved so that
// the first begins at 0. target must not be document.
MemoryRef CopyRangesInto(MemoryRef document, MemoryRef target, MemoryRef ranges);

// Copies, then deletes the ranges with the draw mode; the change counter ends one above its
// value before. Null, and nothing deleted, when nothing is selected or on failure.
MemoryRef CutRanges(MemoryRef document, MemoryRef ranges, std::int64_t drawMode);

// The units of the ranges (or the selection) that the filter verb lets through, as 16-bit
// records (grow-by 512); null when nothing is selected or on failure.
MemoryRef CopyRangesAsText(MemoryRef document, MemoryRef ranges, std::int64_t filterVerb);

// The range list of a copied document (OffsetRange records; null when it has none). The list
// belongs to the document.
MemoryRef GetCopiedRanges(MemoryRef document);

// Pastes source into document at offset (-1: the caret; other negative offsets: 0; past the
// text: its end), deleting the selected ranges first. With a range list in source, each range
// lands at offset + its rebased begin. A failure is raised again to the caller's frame. source
// must not be document.
void PasteDocument(MemoryRef document, MemoryRef source, std::int64_t offset, PasteFormats formats,
                   std::int64_t drawMode);
void PasteDocumentEx(MemoryRef document, MemoryRef source, std::int64_t offset, PasteFormats formats,
                     std::int64_t drawMode, ParagraphCopy paragraphs);

// ---- Steps of copy and paste ---------------------------------------------------------------

// Gives destinationRange the style runs of sourceRange (the text is already there), each source
// style mapped once into the destination's tables with reason; the text after the range
// continues in continuingStyle (a destination style index), or with kNoRecord in the style the
// destination has there. Use counts follow the runs.
void CopyStyleRuns(MemoryRef source, MemoryRef destination, std::int64_t continuingStyle, std::int64_t reason,
                   OffsetRange sourceRange, OffsetRange destinationRange);

// Gives the destination paragraphs of destinationRange the paragraph formats of the source
// paragraphs they came from: a paragraph whose end was copied takes its source's record (every
// paragraph does while the source is under undo).
void CopyParagraphFormats(MemoryRef source, MemoryRef destination, OffsetRange sourceRange,
                          OffsetRange destinationRange, ParagraphCopy paragraphs);

// Inserts into destinationLinks (at destinationRange's begin) copies of the links of sourceLinks
// that lie within sourceRange, moved by the distance between the two begins. Either list may be
// null (nothing happens).
void CopyLinks(MemoryRef sourceLinks, MemoryRef destinationLinks, OffsetRange sourceRange,
               OffsetRange destinationRange);

// Adds a style of source (its fontIndex already one of destination's) to destination with the
// reason; answers its index there.
std::int64_t AddStyleFrom(MemoryRef destination, MemoryRef source, std::int64_t reason, StyleRecord* style);

// Whether the filter verb lets through the piece [first, end) of the style run at the walker;
// text holds the units of the block that begins at document offset blockBegin.
bool StyleAllowsCopy(Document* doc, RunWalker* walker, const char16_t* text, std::int64_t filterVerb,
                     std::int64_t blockBegin, std::int64_t first, std::int64_t end);

}  // namespace TextEngine
