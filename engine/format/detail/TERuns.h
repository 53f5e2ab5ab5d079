#pragma once
// Style and paragraph runs: a run names the format record that applies from its offset on. Each
// run list holds at least two runs; the first starts at 0; the last is a sentinel at the text
// length + 2 repeating the last real run's index. Records count the runs naming them (useCount);
// a style with a small-capitals companion also counts into the companion.
//
// Operations that take a document take its reference (MemoryRef) and lock it for the call,
// except where a parameter says `Document*` (a document the caller has locked). The run walker's
// operations are public (TERunWalker.h).

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERunList.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <span>

namespace TextEngine {

// A paragraph run that starts exactly at the text length is kept while this attributes2 bit is
// set (the empty last paragraph keeps its own format).
inline constexpr std::int64_t kAttr2KeepEndParagraphRun = 0x1000000;

enum class CountUse : bool { kNo = false, kYes = true };

// ---- Lookup --------------------------------------------------------------------------------

// The binary search of FindRun over count runs whose records hold their starts, such as a copy
// (0 when count < 2).
std::int64_t SearchRuns(const FormatRun* runs, std::int64_t count, std::int64_t offset);

// The run with the greatest start not above offset (among equal starts the later one; never the
// sentinel), its offset the run's start; outIndex may be null. Nothing stays locked.
FormatRun FindRun(Document* doc, RunKind kind, std::int64_t offset, std::int64_t* outIndex);
// The start of run index of the list.
std::int64_t RunStart(Document* doc, RunKind kind, std::int64_t index);
// FindRun on the document's style or paragraph runs.
FormatRun FindStyleRun(MemoryRef document, std::int64_t offset, std::int64_t* outIndex);
FormatRun FindParagraphRun(MemoryRef document, std::int64_t offset, std::int64_t* outIndex);
// The record in force at offset (a run index outside the table reads record 0). The runs are
// unlocked again; the style or paragraph table stays locked (the caller unlocks).
StyleRecord* StyleAt(MemoryRef document, std::int64_t offset);
ParagraphRecord* ParagraphAt(MemoryRef document, std::int64_t offset);
// Both record indexes at offset (outParagraph may be null); with kYes one use is added to each
// record (and to the style's small-capitals companion).
void FormatsAt(MemoryRef document, std::int64_t offset, std::int64_t* outStyle, std::int64_t* outParagraph,
               CountUse countUse);
// The style record whose namedStyleId equals namedId (0 names none).
bool FindStyleByNamedId(MemoryRef document, std::int64_t namedId, std::int64_t* outIndex);

// ---- Tables --------------------------------------------------------------------------------

// Verb told to records added for a format change.
inline constexpr std::int64_t kVerbFormatChange = 9;

// Runs the style's init procedure with its font record (fontIndex -1, or a damaged index, reads
// font 0); nothing without an init procedure. doc is locked by the caller.
void InitStyle(Document* doc, StyleRecord* style);
// Adds style to the style table: fills missing procedures from the engine globals' default
// style, runs its init procedure with its font (fontIndex -1 uses font 0), and answers the index
// of an equal record or appends it (use count 0; a named style gets one use). style is updated
// in place (procedures, metrics, small-capitals companion index). verb is told to the new
// record's message procedure (with the source document's record, or null, as data).
std::int64_t AddStyle(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb, StyleRecord* style);
// AddStyle for a style whose procedures and metrics are set up already (as AddStyle's init would
// set them): no procedure is filled in and no init runs.
std::int64_t AddSetUpStyle(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb,
                           StyleRecord* style);
// The small-capitals companion of style (found or added); answers its index.
std::int64_t AddSmallCapsStyle(MemoryRef document, const StyleRecord* style);
// Adds paragraph (index of an equal record, else appended with indents normalised).
std::int64_t AddParagraph(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb,
                          ParagraphRecord* paragraph);
// The style typing will use: the given record (or the current insertion style), with the given
// font (may be null) added to the font table.
void SetInsertionStyle(MemoryRef document, const StyleRecord* style, const FontRecord* font);
// With a caret: the insertion style becomes the style before the caret (the caret's own at the
// start of a paragraph or of the text), then passes the style's insertion check.
void UpdateInsertionStyle(MemoryRef document);
// The style text takes at offset where styleIndex would give it an embedded object's style: the
// style of the nearest text before offset in its paragraph, else of the nearest text after it
// there, else the object's own character format without the object (added to the table). A
// style holding no object answers itself: text never becomes an object by taking its style.
std::int64_t TextStyleInPlaceOf(Document* doc, std::int64_t styleIndex, std::int64_t offset);

// Use counting on a locked document: one use moves from oldIndex to newIndex (kNoRecord for none
// on either side); a style also moves its companion's use. Indexes outside the table are ignored.
void ChangeRunUse(Document* doc, RunKind kind, std::int64_t oldIndex, std::int64_t newIndex);

// ---- Changing runs -------------------------------------------------------------------------

// What a run change works on; ChangeRuns fills doc and the change record.
struct RunChangeContext {
    MemoryRef document = nullptr;
    RunKind kind = RunKind::kStyle;
    void* data = nullptr;         // the caller's
    Document* doc = nullptr;      // the locked document while ChangeRuns runs
    std::int64_t changes = 0;     // runs whose record index changed
    OffsetRange changed{-1, -1};  // union of the ranges with changed runs; start -1 when none
    OffsetRange touched{-1, -1};  // union of the ranges ChangeRuns went over; start -1 when none
};

// Answers the record index the run must get (its own to leave it).
using RunChangeProc = std::uint16_t (*)(RunChangeContext* context, const FormatRun* run);
// Called with each run (a copy, its offset the run's start) and its number.
using RunVisitProc = void (*)(void* context, FormatRun* run, std::int64_t number);

// Styles (or paragraphs) named by the runs that start at offset: for indexes whose use the
// caller has already counted.
void StartRunsAt(MemoryRef document, std::int64_t styleIndex, std::int64_t paragraphIndex,
                 std::int64_t offset);
// Sets the runs over [start, end) of the document's list runs to the procedure's answers,
// splitting at start and end. The procedure is handed the run's record.
void ChangeRuns(MemoryRef runs, RunChangeContext* context, RunChangeProc proc, std::int64_t start,
                std::int64_t end);
// Sets the document's runs of kind over [runs[0].offset, end) to the given runs in one step,
// as ChangeRuns over each run's range in turn would leave them once tidied: each run (starts
// rising, offsets as starts) holds to the next one's start, the last to end. The runs starting
// inside the range go, the one in force at end goes on from end, and the uses move with them.
// Starts are clamped to the text; nothing when the range is empty (an empty range at the text's
// end is ChangeRuns's to handle).
void SetRunsOver(MemoryRef document, RunKind kind, std::span<const FormatRun> runs, std::int64_t end);
// Calls proc with each run of the document's list from the one at start to the last one starting
// before end.
void ForEachRun(Document* doc, RunKind kind, void* context, RunVisitProc proc, std::int64_t start,
                std::int64_t end);

enum class InvalidateChange : bool { kNo = false, kYes = true };
// Disposes temporary (may be null), tidies the runs and, when anything changed, invalidates the
// changed range (with kYes), sets attribute 0x400 and raises changeCount; a nonzero verb lays
// the whole text out again (1 stands for 5).
void FinishFormatChange(MemoryRef document, RunChangeContext* context, MemoryRef temporary,
                        InvalidateChange invalidate, std::int64_t relayoutVerb);

enum RunLists : unsigned { kStyleRunList = 1, kParagraphRunList = 2, kBothRunLists = 3 };
// Tidies the chosen run lists and removes unused records (unless attributes2 0x1000 keeps them).
void CompactRuns(MemoryRef document, RunLists lists);
// CompactRuns after changes to the runs over touched alone (the offsets of the runs after it may
// have moved): a list tidied since its last change elsewhere is tidied near touched only, with the
// same result; any other list whole.
void CompactRunsNear(MemoryRef document, RunLists lists, OffsetRange touched);
// After record removedIndex was deleted: larger indexes (other than 0xFFFF) drop by one; an
// index not below newCount becomes newCount - 1. Answers whether a run named the removed record
// or was held to the new count, which may leave neighbours naming the same record.
bool RenumberRuns(MemoryRef runs, std::int64_t removedIndex, std::int64_t newCount);
// Has renumber change the record index of each run that has a record, in place; answers whether
// any call answered that its run may now name the record a neighbour names.
template <class Renumber>
bool RenumberRunRecords(MemoryRef runs, Renumber renumber) {
    MemoryLock lock(runs);
    FormatRun* list = lock.As<FormatRun>();
    bool merged = false;
    for (std::int64_t i = 0, count = GetRecordCount(runs); i < count; ++i) {
        std::uint16_t& index = list[i].recordIndex;
        if (index != kNoRecord && renumber(index)) merged = true;
    }
    return merged;
}

// ---- Format resolution and scaling ---------------------------------------------------------

// style resolved through its named style (namedId, or slot 22 when 0) into outStyle; outFont
// (may be null) gets the resolved font record.
void ResolveNamedStyle(MemoryRef document, const StyleRecord* style, StyleRecord* outStyle,
                       FontRecord* outFont, std::int64_t namedId);
// Multiply the measures of a record by numerator / denominator.
void ScaleStyle(MemoryRef document, StyleRecord* style, std::int16_t numerator, std::int16_t denominator);
void ScaleParagraph(MemoryRef document, ParagraphRecord* paragraph, std::int16_t numerator,
                    std::int16_t denominator);

// Fill a whole record with one byte (all-set and all-clear masks).
void FillStyle(StyleRecord* record, std::uint8_t byte);
void FillParagraph(ParagraphRecord* record, std::uint8_t byte);
void FillFont(FontRecord* record, std::uint8_t byte);
// True when bits 8 to 27 of value are clear.
bool IsSmallValue(std::int64_t value);

}  // namespace TextEngine
