#pragma once
// Pieces the preparing and performing of undo records share.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/TEUndo.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <vector>

namespace TextEngine::detail {

// Sets attributes2 bit 21 of a document for a scope and puts the old bit back.
class UndoInProgress {
public:
    explicit UndoInProgress(MemoryRef document);
    ~UndoInProgress();
    UndoInProgress(const UndoInProgress&) = delete;
    UndoInProgress& operator=(const UndoInProgress&) = delete;

private:
    MemoryRef mDocument;
    bool mWasSet;
};

// The record's fields, copied out and written back.
UndoRecord ReadUndo(MemoryRef record);
void WriteUndo(MemoryRef record, const UndoRecord& fields);

// Frees what the record holds and clears every field but the globals.
void EmptyUndo(MemoryRef record);

// The ranges of a list (none for null).
std::vector<OffsetRange> ReadRanges(MemoryRef list);
// A new untagged list of ranges (null for none).
MemoryRef NewUndoRanges(MemoryRef document, const std::vector<OffsetRange>& ranges);

// The selected ranges, as a new list (null for a caret).
MemoryRef SelectedRangeList(MemoryRef document);
// Where an edit at the selection lands: the first selected range's start, else the caret.
std::int64_t InsertionPoint(MemoryRef document);

// The selection becomes the ranges (none: [begin, end)).
void SelectRanges(MemoryRef document, const std::vector<OffsetRange>& ranges, std::int64_t begin,
                  std::int64_t end);

// Prepares a record the way PrepareUndo does, raising failures to the caller's frame; made gets
// a record made here (to dispose of on failure).
MemoryRef PrepareRecord(MemoryRef document, std::int64_t verb, void* data, MemoryRef* made);

// Tells every style and paragraph record of the tables (either may be null) the verb through its
// message procedure.
void TellFormatRecords(Document* doc, MemoryRef styles, MemoryRef paragraphs, std::int64_t verb);

// Tells the document's undoNotifyProc.
void NotifyUndo(MemoryRef document, MemoryRef record, void* data, std::int64_t verb);

}  // namespace TextEngine::detail
