#pragma once
// Style sheets: named pairs of one named character style and one named paragraph style, kept in
// the document's style-sheet table and addressed by 1-based index (0 names none), and the
// document's current style sheet. Named records point back to their entry through their
// styleSheetIndex; an entry holds one use of each named record it names.
//
// Names are zero-terminated UTF-16, at most 63 units kept. A range argument is a pointer to
// {start, end} or null for the selection. Draw modes: 0 does not redraw, 1 redraws in mode 5.
// Every operation locks the document for the call.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Adds the named style (with a style record) and the named paragraph style (with a paragraph
// record) and sets the style sheet called name to them. Any record may be null. Answers the index.
std::int64_t DefineStyleSheet(MemoryRef document, const char16_t* name, const StyleRecord* style,
                              const FontRecord* font, const ParagraphRecord* paragraph);
// The entry called name (appended when there is none) names the given ids; an id given as 0 keeps
// the entry's id. A nonzero id must name an existing named record. Answers the entry's index.
std::int64_t SetStyleSheet(MemoryRef document, const char16_t* name, std::int16_t styleId,
                           std::int16_t paragraphId);
// With a name: the first entry called exactly that. Without: the style sheet of the selection's
// styles when they agree on one, else that of its paragraphs when they agree. 0 when none.
std::int64_t FindStyleSheet(MemoryRef document, const char16_t* name);
// Applies the entry's named style and then its named paragraph style (the text is redrawn once).
// Answers whether a paragraph style was applied; nothing for an index out of range.
bool ApplyStyleSheet(MemoryRef document, const OffsetRange* range, std::int64_t index, std::int64_t drawMode);
// FindStyleSheet then ApplyStyleSheet; answers the index, 0 when there is no such entry.
std::int64_t ApplyStyleSheetByName(MemoryRef document, const OffsetRange* range, const char16_t* name,
                                   std::int64_t drawMode);
// Copies entry index into out (may be null); answers whether the index is valid (1 to count).
bool GetStyleSheetEntry(MemoryRef document, std::int64_t index, StyleSheetEntry* out);
std::int64_t CountStyleSheets(MemoryRef document);
// The named records of a valid entry (each only when its id is found) and the font of its style;
// every out may be null.
void GetStyleSheetFormats(MemoryRef document, std::int64_t index, StyleRecord* outStyle, FontRecord* outFont,
                          ParagraphRecord* outParagraph);
void RenameStyleSheet(MemoryRef document, std::int64_t index, const char16_t* name);
// Removes the entry (nothing out of range); a current style sheet after it moves down by one, and
// when it was the current one the stored value stays, naming the entry that followed.
void DeleteStyleSheet(MemoryRef document, std::int64_t index);
// Stores index - 1 (0 for an index of 0 or less); GetCurrentStyleSheet answers the stored value.
void SetCurrentStyleSheet(MemoryRef document, std::int64_t index);
std::int64_t GetCurrentStyleSheet(MemoryRef document);
// The name of the first entry whose two ids are the range's named style and named paragraph
// style ids (-1 where the range disagrees). False, with an empty name, when neither id is positive
// or no entry matches.
bool GetStyleSheetName(MemoryRef document, const OffsetRange* range,
                       char16_t (&outName)[kStyleSheetNameUnits]);

}  // namespace TextEngine
