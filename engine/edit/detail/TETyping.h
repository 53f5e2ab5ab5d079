#pragma once
// Typing: the keystrokes buffered while keys come faster than the display, and typed units
// inserted at the caret. InsertText hands its typing modes here; the caret's idle time, a bulk
// insertion and a deletion of ranges flush the buffer first.
//
// Operations that take `Document*` work on a document the caller has locked; offsets are UTF-16
// units from the start of the text.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct StyleRecord;

// The typing modes of InsertText (kInsertTyped, kInsertBuffered, kInsertNeverBuffered) for count
// > 0 units; doc is the caller's lock of document. Nothing when the document refuses typing;
// otherwise the units are buffered when they may be, else typed now at position (-1: the
// selection). Answers as InsertText.
std::int16_t TypeText(MemoryRef document, Document* doc, const char16_t* units, std::int64_t count,
                      std::int64_t position, std::int64_t mode, std::int64_t options, std::int64_t drawMode);

// Inserts the buffered keystrokes at the selection with the draw mode they were typed with and
// empties the buffer; answers the insertion's result, 0 when nothing was buffered.
std::int64_t FlushTypedKeys(MemoryRef document);

// Inserts count typed units starting at units[first] at the caret, deleting selected ranges
// first. style is the insertion style record (may be null: the document's). Draw mode 0 only
// changes the text; otherwise the new units are drawn in place when they can be, else the
// changed range is redrawn.
void TypeCharacters(Document* doc, const StyleRecord* style, const char16_t* units, std::int64_t first,
                    std::int64_t count, std::int64_t drawMode);

}  // namespace TextEngine
