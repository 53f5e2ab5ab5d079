#pragma once
// KVFolioUndoAtom: one engine undo record of a text's document, as an undo object.

#include <memory>

#include "Common/Undo/KVUndoObject.h"
#include "engine/memory/TEMemory.h"

// Owns the engine record (disposed with the atom). Undoing performs the record on the document
// and answers an atom holding the engine's redo record, so undo and redo are one operation.
class KVFolioUndoAtom : public KVUndoObject {
public:
    // The record was prepared on the document, which must outlive the atom.
    KVFolioUndoAtom(TextEngine::MemoryRef document, TextEngine::MemoryRef record);
    ~KVFolioUndoAtom() override;

    std::unique_ptr<KVUndoObject> Undo() override;
    bool IsEmpty() const override { return mRecord == nullptr; }
    TextEngine::MemoryRef GetRecord() const { return mRecord; }
    // The atom and what its engine record holds.
    std::size_t GetByteSize() const override;

private:
    TextEngine::MemoryRef mDocument;
    TextEngine::MemoryRef mRecord;
};
