#pragma once
// The record of one open insertion stream and the step that adds styled text to the newest one
// (shared by InsertStyledText and the document's styled-insertion handler).

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// A style the stream was given lately and the record it found or added for it, so that pieces
// in the same formats do not prepare and look the style up again.
struct StreamStyleMemo {
    StyleRecord given;
    FontRecord font;
    StyleRecord made;  // the table's record the style found or added
    bool hasFont = false;
    std::int16_t styleIndex = -1;  // -1: empty
    std::int16_t fontIndex = 0;
};
inline constexpr int kStreamStyleMemos = 4;

// The font the stream was given last and the table's record it found or added: pieces in new
// styles of one font (a tag number each) do not prepare the font again to find it.
struct StreamFontMemo {
    FontRecord given;
    FontRecord prepared;
    std::int16_t index = -1;  // -1: empty
};

struct InsertStream {
    std::int64_t offset = 0;         // where the stream's text goes into the document
    std::int64_t insertedCount = 0;  // units collected so far
    std::int64_t filePosition = 0;   // kept for documents whose text is read from a file
    std::int16_t styleIndex = 0;     // the current style, paragraph format and font
    std::int16_t paragraphIndex = 0;
    std::int16_t fontIndex = 0;
    std::int64_t paragraphStart = 0;    // where the paragraph the collected text ends in starts
    MemoryRef blocks = nullptr;         // TextBlock records holding the collected text
    MemoryRef styleRuns = nullptr;      // FormatRun records, offsets from the stream's start
    MemoryRef paragraphRuns = nullptr;  // FormatRun records, offsets from the stream's start
    MemoryRef next = nullptr;           // the stream below this one
    StreamStyleMemo memos[kStreamStyleMemos] = {};
    std::int16_t nextMemo = 0;  // the memo the next new style replaces
    StreamFontMemo fontMemo;
};

namespace detail {

// A block of a stream starts a new one once it holds this many units and a break follows: three
// quarters of the largest block.
std::int64_t StreamBlockThreshold(const Document* doc);

// Adds count units to the newest stream of the locked document with the given formats (each may
// be null: the stream's current one), as InsertStyledText does while a stream is open.
void AppendToInsertStream(Document* doc, const char16_t* units, std::int64_t count, const FontRecord* font,
                          const StyleRecord* style, const ParagraphRecord* paragraph);

// Adds a piece of its own to the newest stream of the locked document, such as an embedded
// object's units in the object's style: text added after it without formats continues in the
// stream's style and font from before the piece.
void AppendPieceToInsertStream(Document* doc, const char16_t* units, std::int64_t count,
                               const FontRecord* font, const StyleRecord* style);

}  // namespace detail
}  // namespace TextEngine
