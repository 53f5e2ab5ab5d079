#pragma once
// Engine undo records. The engine keeps no undo stack: before an edit the caller prepares a
// record for an undo verb, which captures what the edit is about to destroy (text with its
// formats, the selection, the format tables, an area, the page settings); later the caller
// performs the record, which puts that state back and, when asked, answers a record that redoes
// what was undone. A redo record carries the negated verb, so undo and redo are one operation.
// Typing extends one record keystroke by keystroke; units removed by backspace or forward delete
// are kept one by one with their style and paragraph, so that undoing re-inserts them exactly.
//
// A record is one UndoRecord in a memory reference of its own, owned by the caller
// (DisposeUndo). Offsets are UTF-16 offsets. Draw modes: 0 no redraw, 1 stands for 5.

#include "engine/core/TEFailure.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

enum UndoVerb : std::int16_t {
    kUndoTyping = 1,
    kUndoBackspace = 2,
    kUndoDelete = 3,  // deletion or cut of the selection or of given ranges
    kUndoForwardDelete = 4,
    kUndoPaste = 5,
    kUndoFormat = 6,
    kUndoInsertion = 7,  // insertion of a given length at the caret
    kUndoPageArea = 8,
    kUndoVisibleArea = 9,
    kUndoExclusionArea = 10,
    kUndoPageSettings = 11,
    kUndoEmbedInsertion = 12,
    kUndoInsertionAt = 13,       // insertion of a given length at a given offset
    kUndoParagraphFormats = 14,  // the paragraph formats of the paragraphs a given range touches
    kUndoFormatRange = 15,       // the character and paragraph formats of the paragraphs a given
                                 // range touches
    kUndoRedoTyping = -1,        // PrepareUndo only: the redo of a typing record
};

// One unit removed by backspace or forward delete, with indexes into the record's style and
// paragraph lists.
struct TypedUnit {
    char16_t unit = 0;
    std::int16_t style = 0;
    std::int16_t paragraph = 0;
};

inline constexpr std::int16_t kTypedUnitGrowBy = 16;
inline constexpr std::int16_t kUndoStyleGrowBy = 2;
inline constexpr std::int16_t kUndoParagraphGrowBy = 1;

struct UndoRecord {
    std::int16_t verb = 0;         // the verb performing this record undoes
    std::int16_t createdVerb = 0;  // the verb it was prepared for (negative: a redo record)
    MemoryRef copy = nullptr;      // a document with the removed text, or (verb 6) the old tables
    EngineGlobals* globals = nullptr;
    MemoryRef typedUnits = nullptr;  // TypedUnit records, in deletion order
    MemoryRef styles = nullptr;      // StyleRecord records of the typed units (verb 15: of the runs)
    MemoryRef paragraphs = nullptr;  // ParagraphRecord records of the typed units (verbs 14, 15: of
                                     // the paragraphs, one for each of the ranges)
    MemoryRef ranges = nullptr;      // OffsetRange records: the selection before, or what to select
                                     // (verbs 14, 15: the paragraphs whose formats it keeps)
    MemoryRef area = nullptr;        // a copy of an area shape (verbs 8 to 11)
    MemoryRef areaList = nullptr;    // a copy of the list that goes with that area
    MemoryRef settings = nullptr;    // one DocInfo record (verb 11)
    MemoryRef styleRuns = nullptr;   // verb 15: FormatRun records over the paragraphs, each with its
                                     // start and the index of its record among the styles
    MemoryRef fonts = nullptr;       // verb 15: FontRecord records, the font of each of the styles
    std::int64_t begin = 0;          // the range the edit inserts
    std::int64_t end = 0;
    std::int64_t reinsertBegin = 0;  // a range to delete before typed units are re-inserted
    std::int64_t reinsertEnd = 0;
    std::int64_t refCon = 0;
};

// The status a record that does not fit the document's text is refused with.
inline constexpr Status kUndoOutOfStep = kNoFrame;

// Data of verb 13: insertion of length units at offset (-1: the caret).
struct InsertionAt {
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// Prepares a record for verb before the edit. data by verb: 1, 2, 4: the typing record to extend
// (or null); 3: a range list (or null: the selection); 5: the document about to be pasted; 7: an
// std::int64_t length; 12: an std::int64_t offset (or null: the caret); 13: an InsertionAt; 14,
// 15: an OffsetRange (or null: the selection); -1: the typing record to redo; others: null.
// Answers the record, data itself when a typing verb has nothing to record, or null on failure.
MemoryRef PrepareUndo(MemoryRef document, std::int64_t verb, void* data);

enum class MakeRedo : bool { kNo = false, kYes = true };

// Puts back what record captured and answers the redo record (with kYes; else null). A record
// that does not fit the text, or a failure on the way, leaves the text as it was and is raised
// to the caller's failure frame (as KVEngineException without one).
MemoryRef PerformUndo(MemoryRef document, MemoryRef record, MakeRedo redo, std::int64_t drawMode);

// Tells the styles of the saved units that they go and frees everything the record holds.
void DisposeUndo(MemoryRef record);

// The verb of record (0 for none).
std::int64_t GetUndoVerb(MemoryRef record);
// The bytes the record holds: its own, its lists' and its copy's (0 for none).
std::int64_t GetUndoByteSize(MemoryRef record);
void SetUndoRefCon(MemoryRef record, std::int64_t refCon);
std::int64_t GetUndoRefCon(MemoryRef record);

}  // namespace TextEngine
