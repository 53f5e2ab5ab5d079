#pragma once
// Insertion streams: an importer pours a long styled text into a document in many small pieces
// (InsertText and InsertStyledText while a stream is open) and the pieces are merged into the
// document's blocks and runs once, when the stream ends. Streams nest: the document keeps a stack
// of them and the pieces go into the newest. Offsets are UTF-16 units. Main thread only.

#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace TextEngine {

struct FontRecord;
struct StyleRecord;

// Opens a stream whose text will go in at offset (clamped to the text when it ends), starting
// with the style and paragraph format at the offset. Running out of memory raises -108.
void BeginInsertStream(MemoryRef document, std::int64_t offset);

// Where the caret goes when a stream ends.
enum class StreamCaret : bool { kAfterText = false, kAtStart = true };

// Closes the newest stream (nothing when none is open) and merges what it collected: its text
// goes in at its offset, its style runs cover that text (the text after it keeps its own style),
// its paragraph runs start where it started them; the selection becomes a caret at the stream's
// offset or after its text, and with a draw mode (1 stands for 5) the whole text is redrawn. A
// stream that collected nothing changes nothing.
void EndInsertStream(MemoryRef document, StreamCaret caret, std::int64_t drawMode);

// Adds count units to the newest stream in the document's style record styleIndex and, from the
// start of the paragraph the units end in, its paragraph record paragraphIndex (-1: the format
// before them goes on), as InsertStyledText does with records equal to them but without looking
// the records up. Answers false, adding nothing, when no stream is open or an index lies outside
// its table.
bool AppendRecordsToInsertStream(MemoryRef document, const char16_t* units, std::int64_t count,
                                 std::int64_t styleIndex, std::int64_t paragraphIndex);

// The style record that units of the font and style given would take in the document's newest
// stream, found or added as InsertStyledText finds or adds it: its index, for
// AppendRecordsToInsertStream; -1 when no stream is open. `retaggedFrom`, when not -1, is the
// table's record the style is the same as but for its tag number: its set-up (font metrics) is
// copied instead of made again.
std::int64_t FindOrAddStreamStyle(MemoryRef document, const FontRecord* font, const StyleRecord* style,
                                  std::int64_t retaggedFrom = -1);

// Gives the document's style table room for `count` records more while a stream is open, so that
// the styles FindOrAddStreamStyle adds one after another move the table once at most; the room
// left over goes again when the stream's end tidies the tables. Nothing when no stream is open.
void ReserveStreamStyles(MemoryRef document, std::int64_t count);

// One piece for AppendRecordPiecesToInsertStream: what AppendRecordsToInsertStream takes.
struct StreamRecordsPiece {
    const char16_t* units = nullptr;
    std::int64_t count = 0;
    std::int64_t styleIndex = 0;
    std::int64_t paragraphIndex = -1;
};

// Adds the pieces in order, each as AppendRecordsToInsertStream adds it, with the document, its
// styles and the stream locked once for them all; answers how many went in: it stops before the
// first that AppendRecordsToInsertStream would refuse.
std::size_t AppendRecordPiecesToInsertStream(MemoryRef document, std::span<const StreamRecordsPiece> pieces);

}  // namespace TextEngine
