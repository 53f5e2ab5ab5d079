/*
 * Wraps the undo of an edited item attribute so that the panel of the edit comes back and the
 * board hears of the change before and after it. The handler built here also installs its own
 * counterpart on the redo record, so the wrapping lasts through any number of undo and redo steps.
 */
#include "boards/Undo/KVListItemAttributeUndo.h"

#include <iostream>
#include <utility>

#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"
#include "boards/Canvas/KVDisplayBoard.h"

namespace kv::board::undo {

namespace {

PanelActivator& Activator() {
    // Created on first use and empty until an activator is set, which is why the handler tests it
    // before calling.
    static PanelActivator activator;
    return activator;
}

// The group that joins the record of the edit just made.
constexpr int kJoinEditAction = 0;

}  // namespace

void SetPanelActivator(PanelActivator activator) {
    Activator() = std::move(activator);
}

void prepareUndoForListItemAttribute(KVListItemAttributeDesc description, KVUndoable& undoable) {
    // The scope must be open while the action is set, so that it lands on the record of the edit.
    const KVUndoScope join(&undoable, kJoinEditAction);
    undoable.SetUndoAction([description](KVUndoObject& undo, KVUndoObject& redo) {
        createUndoHandler(description)(undo, redo);
    });
}

KVUndoObject::Action createUndoHandler(KVListItemAttributeDesc description) {
    // The description is copied into the handler, which outlives this call. Its board is a weak
    // reference, so a handler in the history does not keep a closed board alive.
    return [description](KVUndoObject& undo, KVUndoObject& redo) {
        const std::shared_ptr<KVDisplayBoard> board = description.board.lock();
        // A card removed since the edit is not told, but its text still goes back.
        const bool told = board && board->GetItem(description.itemID) != nullptr;
        if (description.activePanel != 0 && Activator()) {
            // A panel that fails to open is only logged, and the text is still undone.
            try {
                Activator()(description.activePanel);
            } catch (const std::exception& error) {
                std::cerr << "The panel of an edit could not be brought back: " << error.what() << '\n';
            }
        }
        getRedoPreparer()(description, undo, redo);
        // The answer was settled before the undo, so the two calls stay paired even if the undo
        // adds or removes the card.
        if (told) board->WillUndoItemAttribute(description.itemID, description.attribute);
        undo.PerformUndo(redo);
        if (told) board->DidUndoItemAttribute(description.itemID, description.attribute);
    };
}

const RedoPreparer& getRedoPreparer() {
    static const RedoPreparer preparer = [](const KVListItemAttributeDesc& description, KVUndoObject&,
                                            KVUndoObject& redo) {
        redo.SetAction([description](KVUndoObject& undone, KVUndoObject& reverse) {
            createUndoHandler(description)(undone, reverse);
        });
    };
    return preparer;
}

}  // namespace kv::board::undo
