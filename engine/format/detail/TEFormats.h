#pragma once
// Operations on format records: comparison, masked copy and merge over each record's comparison
// set (field by field, never over padding, never the record flags or the use count), and the
// document's font table.
//
// A partial format is a record plus a mask of the same size; a field is meant when its mask
// element is nonzero. Masks of font names cover the first 128 bytes of each name field.

#include "engine/format/TEFontNames.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

enum class FormatKind : int { kPlain = 0, kStyle = 1, kParagraph = 2, kFont = 3 };
enum class MergeMode : int {
    kSetWhereEqual = 0,        // mask elements of fields that agree become all ones
    kClearWhereDifferent = 1,  // mask elements of fields that differ become zero
};

// ---- Word operations over raw bytes (byteLength / 2 16-bit words) --------------------------

// Copies every 16-bit word of source whose mask word is nonzero into record; answers whether any
// value changed.
bool CopyMasked(void* record, const void* source, const void* mask, std::int64_t byteLength);
bool EqualWords(const void* a, const void* b, std::int64_t byteLength);
bool EmptyWords(const void* a, std::int64_t byteLength);

// ---- Comparison sets -----------------------------------------------------------------------

bool EqualStyles(const StyleRecord& a, const StyleRecord& b);
// A hash of the style's comparison set: records EqualStyles finds equal hash alike.
std::uint64_t HashStyle(const StyleRecord& style);
bool EqualParagraphs(const ParagraphRecord& a, const ParagraphRecord& b);
bool EqualFonts(const FontRecord& a, const FontRecord& b);      // names by content, in their own forms
bool EqualFontNames(const FontRecord& a, const FontRecord& b);  // both names by content

// Masked copy over the comparison set only; answers whether any value changed.
bool CopyMasked(StyleRecord* record, const StyleRecord& source, const StyleRecord& mask);
bool CopyMasked(ParagraphRecord* record, const ParagraphRecord& source, const ParagraphRecord& mask);
bool CopyMasked(FontRecord* record, const FontRecord& source, const FontRecord& mask);

// Merges source and result into mask, field by field over kind's comparison set; kPlain treats
// plainLength bytes as 16-bit fields.
void MergeFormats(const void* source, const void* result, void* mask, FormatKind kind, MergeMode mode,
                  std::int64_t plainLength = 0);

// ---- Font table (the document is locked for the call) --------------------------------------

MemoryRef GetFontTable(MemoryRef document);
// Copies font record index (-1, or an index outside the table, reads record 0).
void GetFontRecord(MemoryRef document, std::int64_t index, FontRecord* out);
// Index in documentB's table of the font whose name field (first 32 units as words) equals that
// of documentA's record index; -1 when none (or when index names no record of A).
std::int64_t MatchFontIndex(MemoryRef documentA, MemoryRef documentB, std::int64_t index);
// Adds other's font record index to document's table; answers its index here.
std::int64_t ImportFont(MemoryRef document, MemoryRef other, std::int64_t index);
// Runs the document's initFontProc on font; -1 when both names are empty; else the index of an
// entry with the same two names, or the index of the appended record.
std::int64_t FindOrAddFont(MemoryRef document, FontRecord* font);
// Copies style record index (an index outside the table reads record 0).
void GetStyleRecord(MemoryRef document, std::int64_t index, StyleRecord* out);

}  // namespace TextEngine
