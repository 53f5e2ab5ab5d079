#pragma once
// Putting text into a document together with its formats: characters with a font, a style and a
// paragraph format at the insertion point (into the newest insertion stream while one is open,
// engine/edit/TEInsertStream.h), 8-bit bytes through the insertion style's conversion procedure,
// and the mapping of the units 128 to 255 of 8-bit text through a document's table.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

// Inserts count UTF-16 units at the selection (a selected range is deleted first) with the font,
// the style and the paragraph format (each may be null: kept), every field of them applied; the
// paragraph format covers the paragraphs of the inserted units. With a draw mode (1 stands for 5)
// the text is redrawn. Answers InsertText's answer; 0 for a count of 0 and while a stream is
// open (the units go into the stream).
Status InsertStyledText(MemoryRef document, const char16_t* units, std::int64_t count, const FontRecord* font,
                        const StyleRecord* style, const ParagraphRecord* paragraph, std::int64_t drawMode);

// Converts byteCount bytes through the insertion style's bytes-to-characters procedure (the
// font's single-byte encoding without one) and inserts the characters at offset (-1: the
// selection) with InsertText's mode and options. Answers InsertText's answer, or the failure
// status (negative, or an engine status above 255) when memory ran out; nothing is inserted then.
Status InsertBytes(MemoryRef document, const std::uint8_t* bytes, std::int64_t byteCount, std::int64_t offset,
                   std::int64_t mode, std::int64_t options, std::int64_t drawMode);

// Replaces every unit from 128 to 255 by table[unit - 128] (128 entries); an entry of 0 gives
// the engine's substitute character (the globals' eighteenth special string).
void MapHighCharacters(const EngineGlobals* globals, char16_t* units, std::int64_t count,
                       const char16_t* table);

}  // namespace TextEngine
