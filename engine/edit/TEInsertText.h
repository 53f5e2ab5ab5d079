#pragma once
// The one entry through which characters go into an engine document, from typing, a paste of
// plain characters or a program: a bulk path that cuts long text into pieces no longer than a
// text block, a buffered typing path that collects keystrokes for one later insertion, and an
// immediate typing path that turns editing keys into editing actions and lets automatic
// formatting (smart quotes) change characters as they go in.

#include "engine/format/TECharClass.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Insertion modes of InsertText and InsertIntoBlock (only kInsertBulk stores placeholder units).
enum InsertMode : std::int64_t {
    kInsertTyped = 0,
    kInsertBuffered = 1,
    kInsertBulk = 2,  // also stores placeholder units
    kInsertNeverBuffered = 3,
};

// Bits of `attributes` and `attributes2` that steer insertion (and kAttrCaretShown of TEDrawRecords.h).
inline constexpr std::int64_t kAttrAutomaticFormatting = 0x800;  // attributes: smart quotes while typing
inline constexpr std::int64_t kAttr2RefusesTyping = 0x40000;     // attributes2: typed input is ignored

// The class bits a typed unit is shown to its style's character-class procedure with.
inline constexpr std::uint32_t kAutoFormatClassMask = kCharQuoteBits;

// Inserts count UTF-16 units (null or count < 1: nothing). position is a character offset
// (clamped to the text) or -1 for the selection. mode 2 is the bulk path; 0 and 1 type (1 always
// tries the keystroke buffer), 3 types without buffering. options is the key's modifier word
// (bit 0 Shift keeps a shown selection; any low 16 bits stop buffering). drawMode 0 inserts
// without layout or drawing; 1 stands for 5. Answers the result of flushing buffered keystrokes
// first (0 when none) with bit 0 set for a nonzero draw mode; 0 when nothing was inserted
// (typing refused or the units buffered), or the flush's result when buffering flushed.
std::int16_t InsertText(MemoryRef document, const char16_t* units, std::int64_t count, std::int64_t position,
                        std::int64_t mode, std::int64_t options, std::int64_t drawMode);

// Default insertFormatProc (smart quotes): for an answer with bit 0x4000000 the unit becomes a
// typographic quote from the engine globals, single with 0x8000000 else double; the opening form
// at the start of a text block or after a separator (class 0x01, stepping back over ignorable
// characters), the closing form otherwise. *count becomes 1. Answers 1 when it replaced.
std::int64_t DefaultSmartQuotes(Document* doc, std::int64_t caretOffset, std::int64_t answer, char16_t* units,
                                std::int64_t* count);

}  // namespace TextEngine
