/*
 * Carries one engine undo record through its life: undoing it yields a second atom for the redo
 * record, while the first keeps its own until destroyed.
 */
#include "FolioText/Display/KVFolioUndoAtom.h"

#include "engine/edit/TEUndo.h"

using namespace TextEngine;

namespace {
// Undo and redo redraw the document (1 stands for the engine's preferred mode).
constexpr std::int64_t kUndoDrawMode = 1;
}  // namespace

KVFolioUndoAtom::KVFolioUndoAtom(MemoryRef document, MemoryRef record)
    : mDocument(document), mRecord(record) {}

KVFolioUndoAtom::~KVFolioUndoAtom() {
    if (mRecord) DisposeUndo(mRecord);
}

std::unique_ptr<KVUndoObject> KVFolioUndoAtom::Undo() {
    // With no record the answer is an empty atom, which KVFolioUndo::AddAtom leaves out of the
    // redo object.
    if (!mRecord) return std::make_unique<KVFolioUndoAtom>(mDocument, nullptr);
    const MemoryRef redo = TextEngine::PerformUndo(mDocument, mRecord, MakeRedo::kYes, kUndoDrawMode);
    return std::make_unique<KVFolioUndoAtom>(mDocument, redo);
}

std::size_t KVFolioUndoAtom::GetByteSize() const {
    return sizeof(*this) + static_cast<std::size_t>(GetUndoByteSize(mRecord));
}
