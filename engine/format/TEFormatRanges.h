#pragma once
// Character formats over ranges of text: reading the style and font of a range (or of the
// selection) with a mask of the fields all its runs share, and applying partial formats to it.
// Applying never edits a style record in place: each changed run gets the index of a record equal
// to its old style with the masked fields replaced (found or added), and the runs are then
// tidied, invalidated and redrawn. With no range list (a caret, or an empty given range) the
// change or query acts on the insertion style. Also the tab stops of paragraphs, the tab origin,
// the style procedures (custom text, broadcasts) and matching style records against a pattern.
//
// A range argument is a pointer to {start, end} or null for the selection. Draw modes: 0 does
// not redraw, 1 redraws in mode 5, other values are the redraw's mode. Operations take the
// document reference and lock it for the call unless they say `Document*`.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

// A platform colour: components from 0 to 1. Stored as engine components times 0xFFFF, truncated.
struct PlatformColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

Color ColorFromPlatform(const PlatformColor& color);
PlatformColor ColorToPlatform(const Color& color);

// The verb AddStyle and AddParagraph are told for a format change.
inline constexpr std::int64_t kVerbApplyFormat = 9;

// ---- Reading -------------------------------------------------------------------------------

// Without merge: out holds the first run's style and mask the fields all runs share. With merge:
// out stays as given and mask tells which of its fields occur in the range. Answers the first
// range's start, the given start, or the insertion offset.
std::int64_t GetStyleInfo(MemoryRef document, const OffsetRange* range, bool merge, StyleRecord* out,
                          StyleRecord* mask);
// The same over the fonts of the runs' styles (fontIndex -1 reads font 0); a result whose
// fontFlags has bit 5 gets its second name copied over its name.
std::int64_t GetFontInfo(MemoryRef document, const OffsetRange* range, bool merge, FontRecord* out,
                         FontRecord* mask);
// GetStyleInfo and GetFontInfo without merge over one range, its runs met once for both.
void GetStyleAndFontInfo(MemoryRef document, const OffsetRange* range, StyleRecord* style,
                         StyleRecord* styleMask, FontRecord* font, FontRecord* fontMask);
// The insertion style's record and its font's (fontIndex -1 reads font 0), which a caret's
// queries above read: one look-up, without taking the selection's ranges or walking the runs.
void GetInsertionFormats(MemoryRef document, StyleRecord* style, FontRecord* font);

// Whether a style of the document's table holds a value other than 0 at the index of its style
// values (StyleRecord::styleValues): no run carries one when none does. A style no run uses any
// longer may still answer yes.
bool AnyStyleHasValue(MemoryRef document, int valueIndex);

// The selection's style slots as bits (bit k: slot k+1) and the consistent slots; answers the
// valid bits.
std::uint32_t GetStyleBits(MemoryRef document, std::uint32_t* outBits, std::uint32_t* outValid);
// The selection's point size in whole points (rounded); answers whether it is consistent.
bool GetPointSize(MemoryRef document, std::int16_t* out);
// Answer whether all three channels are consistent over the selection.
bool GetTextColor(MemoryRef document, PlatformColor* out);
bool GetBackColor(MemoryRef document, PlatformColor* out);
// The counted name of the selection's font (kFontNameUnits units); answers whether consistent.
bool GetFontName(MemoryRef document, std::uint16_t (&outName)[kFontNameUnits]);

// The classFlags of the style at offset (-1: the insertion offset; clamped to the text); out
// (may be null) gets the run's start and the smaller of the next run's start and the text length.
std::int64_t GetStyleClassFlagsAt(MemoryRef document, std::int64_t offset, OffsetRange* out);

// From the run holding *offset on, the first run whose style matches (see StyleMatches): *offset
// becomes its start and *outEnd the end of the last of the consecutive matching runs. False at
// once for an offset at or past the end of the text.
bool FindMatchingStyles(MemoryRef document, std::int64_t* offset, std::int64_t* outEnd,
                        const StyleRecord* values, const StyleRecord* mask, const StyleRecord* andMask);

// ---- Applying ------------------------------------------------------------------------------

// The common core: the masked fields of style over every run of the range (or the insertion
// style).
void ApplyStyleChange(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                      const StyleRecord* mask, std::int64_t drawMode);
// ApplyStyleChange that never changes the font (the mask's fontIndex is left out).
void SetStyleInfo(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                  const StyleRecord* mask, std::int64_t drawMode);
// Applies the fontIndex of font record 0 overlaid with the masked fields of font. The name mask is
// made whole when its first element is set (else the name is emptied); the second-name mask is
// always made whole (the second name is emptied when it was not set). Both names empty apply -1.
void SetFontInfo(MemoryRef document, const OffsetRange* range, const FontRecord* font, FontRecord* fontMask,
                 std::int64_t drawMode);
// SetFontInfo with a style change; a masked name sets fontFlags bit 2 of the built record and
// makes the name mask whole; names outside the mask are kept.
void SetFontAndStyleInfo(MemoryRef document, const OffsetRange* range, const StyleRecord* style,
                         const StyleRecord* styleMask, const FontRecord* font, FontRecord* fontMask,
                         std::int64_t drawMode);
// A counted UTF-16 name (its length word first; at most 62 units are taken).
void SetFontName(MemoryRef document, const std::uint16_t* countedName, const OffsetRange* range, bool draw);
void SetPointSize(MemoryRef document, std::int16_t points, const OffsetRange* range, bool draw);
void SetTextColor(MemoryRef document, const PlatformColor& color, const OffsetRange* range, bool draw);
void SetBackColor(MemoryRef document, const PlatformColor& color, const OffsetRange* range, bool draw);

// Style bits: bit k of bits sets slot k+1 where bit k of bitMask is set. A plain bit that is on
// (or off) over the whole range is toggled; all capitals and lower case exclude each other; the
// slots of bits 20 and 21 never change; small capitals become 75, super- and subscript 3.
void SetStyleBits(MemoryRef document, std::uint32_t bits, std::uint32_t bitMask, const OffsetRange* range,
                  bool draw);

// Each run's classFlags become (flags AND andMask) OR orMask (at a caret: the insertion style's).
void ChangeStyleClassFlags(MemoryRef document, const OffsetRange* range, std::int64_t andMask,
                           std::int64_t orMask, std::int64_t drawMode);

// Every style record that matches gets the 17 procedures, procValue2 = value2 and procValue1 =
// value1. When any matched: the whole text is invalidated with invalidate and redrawn with a
// nonzero draw mode (passed on as it is). Answers the number of records changed.
std::int64_t SetStyleProcs(MemoryRef document, const StyleProcs* procs, const StyleRecord* values,
                           const StyleRecord* mask, const StyleRecord* andMask, std::int64_t value2,
                           std::int64_t value1, bool invalidate, std::int64_t drawMode);

// ---- Matching ------------------------------------------------------------------------------

// Whether record matches: for every 16-bit word of its comparison set whose mask word is nonzero
// (all with a null mask), (word AND andMask word) equals the values word (andMask null: all
// ones). With null values: some masked word (AND andMask) is nonzero.
bool StyleMatches(const StyleRecord& record, const StyleRecord* values, const StyleRecord* mask,
                  const StyleRecord* andMask);
// The same over the first byteLength bytes of raw records (cut to whole words).
bool WordsMatch(const void* record, const void* values, const void* mask, const void* andMask,
                std::int64_t byteLength);

// ---- Tab stops -----------------------------------------------------------------------------

// Per paragraph of the range (widened to whole paragraphs): each enabled stop (enable null: all)
// replaces the stop at its position (kind 0 removes it) or is appended (kind 0 ignored). A
// paragraph holding 32 stops is left as it is. count 0 does nothing.
void SetTabs(MemoryRef document, const OffsetRange* range, const TabStop* stops, const std::uint8_t* enable,
             std::int64_t count, std::int64_t drawMode);
void SetTab(MemoryRef document, const OffsetRange* range, const TabStop& stop, std::int64_t drawMode);
// stops: TabStop records (count = byte size / 32, at most 32); enable (may be null): bytes.
void SetTabList(MemoryRef document, const OffsetRange* range, MemoryRef stops, MemoryRef enable,
                std::int64_t drawMode);
// The stops of the range's paragraphs into stops (TabStop records) with counts (may be null;
// 8-byte records: all ones when every paragraph with stops has the stop with equal fields, else
// 0); outOrigin (may be null) gets the left edge tab positions are measured from.
void GetTabs(MemoryRef document, const OffsetRange* range, MemoryRef stops, MemoryRef counts,
             std::int64_t* outOrigin);
void SetTabOrigin(MemoryRef document, std::int64_t value);
std::int64_t GetTabOrigin(MemoryRef document);

// ---- Procedures of formats -----------------------------------------------------------------

// What a style's custom text procedure is told about one run. The record's text slots share one
// shape (document, style, message, run start, end, data); data points to this call record.
struct CustomTextCall {
    std::int64_t verb = 0;  // 0: customText0, 1: customText1, 2: customText2
    void* data = nullptr;   // the caller's data (verb 0)
    std::int64_t message = 0;
    std::int64_t runStart = 0;  // the run's start
    std::int64_t offset = 0;    // where the characters start
    const char16_t* chars = nullptr;
    std::int64_t count = 0;          // limited to the run, the text and the text block
    std::int64_t arguments[3] = {};  // verb 2
};

// Custom text messages.
enum CustomTextMessage : std::int64_t {
    kCustomTextDrawing = 0,  // verb 2 over the whole text
    kCustomTextBeforeUndo = 3,
    kCustomTextDisposal = 11,  // verb 1 over the whole text
    kCustomTextEdited = 13,    // verb 1 over an edited range
};

// For each run from the one holding start until start + length whose style has class bit 0x200
// (verbs 0 and 1) or 0x800 (verb 2): the style's custom text procedure with the run's characters.
void RunCustomTextProcs(Document* doc, void* data, std::int64_t message, std::int64_t start,
                        std::int64_t length, std::int64_t verb, std::int64_t argument1,
                        std::int64_t argument2, std::int64_t argument3);
void RunCustomTextProcs(MemoryRef document, void* data, std::int64_t message, std::int64_t start,
                        std::int64_t length, std::int64_t verb, std::int64_t argument1,
                        std::int64_t argument2, std::int64_t argument3);

// Every record of the style table's broadcast procedure (document, record, message, style table)
// and of the paragraph table's (document, record, message, paragraph table); the procedures reach
// the globals through the document. Null tables are skipped.
void BroadcastToFormats(Document* doc, EngineGlobals* globals, std::int64_t message, MemoryRef styleTable,
                        MemoryRef paragraphTable);

}  // namespace TextEngine
