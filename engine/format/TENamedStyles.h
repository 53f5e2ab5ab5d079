#pragma once
// Named character and paragraph styles. A named style is a record of the document's style (or
// paragraph) table carrying a positive id N and the named record flag; text formatted with it
// refers to the named record itself or to a derived record that keeps -N. Changing a named style
// changes every derived record in the fields in which it still agreed with the old named style,
// so local changes survive.
//
// Ids are 16-bit values kept in the records' 64-bit id fields and compared as 16-bit values; id 0
// names nothing. A range argument is a pointer to {start, end} or null for the selection. Draw
// modes: 0 does not redraw, 1 redraws in mode 5, other values are the redraw's mode. Every
// operation locks the document for the call.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// The verb AddStyle and AddParagraph are told for a record added as a named style.
inline constexpr std::int64_t kVerbAddNamedStyle = 8;

// Which run list NamedStyleRange looks at.
enum class NamedRuns : int { kStyles = 0, kParagraphs = 1 };

// ---- Named character styles ----------------------------------------------------------------

// Adds style as a new named style (the largest id in use plus 1); with a font (may be null) its
// fontIndex becomes that font's, found or added. Raises the change counter. Answers the id.
std::int16_t AddNamedStyle(MemoryRef document, const StyleRecord* style, const FontRecord* font);
// The named record gives up one use and turns into a plain style (id 0). The change counter is
// raised even for an unknown id.
void DeleteNamedStyle(MemoryRef document, std::int16_t id);
std::int64_t CountNamedStyles(MemoryRef document);
std::int16_t MaxNamedStyleId(MemoryRef document);  // 0 when there is none
// Copies the named record of id into out; false when there is none.
bool GetNamedStyle(MemoryRef document, std::int16_t id, StyleRecord* out);
// The id of the n-th named record (0-based, in table order), copied into out (may be null); 0
// when there are not so many.
std::int16_t GetNthNamedStyle(MemoryRef document, std::int64_t n, StyleRecord* out);
// As AddNamedStyle (without a font), under id when no named style holds it yet.
std::int16_t AddNamedStyleAs(MemoryRef document, const StyleRecord* style, std::int16_t id);
// The id of the first named style that matches style under mask (null: all fields), the line
// metrics, the id and the drawing fields left out of the comparison; 0 when none matches.
std::int16_t FindNamedStyle(MemoryRef document, const StyleRecord* style, const StyleRecord* mask);
// As FindNamedStyle, answering preferred when the named style of that id matches: of named styles
// that look alike, the one a copy came from.
std::int16_t FindNamedStyleAs(MemoryRef document, const StyleRecord* style, const StyleRecord* mask,
                              std::int16_t preferred);
// The named style of id takes the values of style (keeping its id; with a font, that font) and
// passes the change on to its derived records; the text formatted with it is laid out again and
// redrawn. Nothing for an unknown id.
void ChangeNamedStyle(MemoryRef document, std::int16_t id, const StyleRecord* style, const FontRecord* font,
                      std::int64_t drawMode);
// Applies the whole named style of id to the range; derived runs keep their own departures and
// runs holding embedded objects receive only text attributes. Nothing for an unknown id.
void ApplyNamedStyle(MemoryRef document, const OffsetRange* range, std::int16_t id, std::int64_t drawMode);
// The named style id of the range's styles, made positive; answers whether all runs agree.
bool GetNamedStyleId(MemoryRef document, const OffsetRange* range, std::int16_t* out);
// The smallest range covering every run whose record is named style id or derived from it;
// {text length, 0} when no run is.
OffsetRange NamedStyleRange(MemoryRef document, NamedRuns runs, std::int16_t id);

// ---- Named paragraph styles ----------------------------------------------------------------

std::int16_t AddNamedParagraphStyle(MemoryRef document, const ParagraphRecord* paragraph);
void DeleteNamedParagraphStyle(MemoryRef document, std::int16_t id);
std::int64_t CountNamedParagraphStyles(MemoryRef document);
std::int16_t MaxNamedParagraphStyleId(MemoryRef document);
bool GetNamedParagraphStyle(MemoryRef document, std::int16_t id, ParagraphRecord* out);
std::int16_t GetNthNamedParagraphStyle(MemoryRef document, std::int64_t n, ParagraphRecord* out);
// The id of the first named paragraph style whose comparison set matches paragraph under mask
// (null: all fields; the id is left out); 0 when none matches.
std::int16_t MatchNamedParagraphStyle(MemoryRef document, const ParagraphRecord* paragraph,
                                      const ParagraphRecord* mask);
// As ChangeNamedStyle; each derived record is changed in place after the named record's
// namedChanged procedure was told (document, named record, derived record, mask).
void ChangeNamedParagraphStyle(MemoryRef document, std::int16_t id, const ParagraphRecord* paragraph,
                               std::int64_t drawMode);
// Applies the whole named paragraph style to the paragraphs of the range.
void ApplyNamedParagraphStyle(MemoryRef document, const OffsetRange* range, std::int16_t id,
                              std::int64_t drawMode);
bool GetNamedParagraphStyleId(MemoryRef document, const OffsetRange* range, std::int16_t* out);

}  // namespace TextEngine
