/*
 * Redoes an undone alternates command through the same InvertAlternates as the undo, and answers
 * an undo object, so the two kinds keep making each other.
 */
#include "script/Undo/KVAltRedoObject.h"

#include <utility>

KVAltRedoObject::KVAltRedoObject(int undoType, KVSPText* text, int altIndex, std::int32_t altID,
                                 std::unique_ptr<KVUndoObject> textUndo)
    : KVAltUndoObject(undoType, text, altIndex, altID, std::move(textUndo)) {}

KVAltRedoObject::~KVAltRedoObject() = default;

std::unique_ptr<KVAltUndoObject> KVAltRedoObject::Invert(KVSPParagraphRun& run, KVSPText& text) {
    const int type = GetUndoType();
    // Redoing an add only stores, redoing a remove only takes out; a switch does both.
    Inversion done = InvertAlternates(run, text, StoreShown{IsSwitchType(type) || type == kAddAlt},
                                      TakeStored{IsSwitchType(type) || type == kRemoveAlt});
    return std::make_unique<KVAltUndoObject>(type, &text, done.previousIndex, done.removedID,
                                             std::move(done.textUndo));
}
