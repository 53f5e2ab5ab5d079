/*
 * Sends an action id to the maker of its undo record: the installed boards for ids in the board
 * range, KVSceneDataUndo for the rest.
 */
#include "script/Commands/KVEditUndoFactory.h"

#include "Common/Undo/KVUndoObject.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Undo/KVBoardActions.h"
#include "script/Undo/KVSceneDataUndo.h"

// The board actions' records are made by the boards, which lie above the script.
std::unique_ptr<KVUndoObject> KVEditUndoFactory::CreateUndoObject(int actionID, KVScript& script) {
    // Both ends are inclusive. A board id never reaches the scene-data maker: with no boards
    // installed, the answer is null.
    if (actionID >= KVBoardAction::kFirst && actionID <= KVBoardAction::kLast) {
        KVScriptPartsFactory* parts = KVScriptPartsFactory::GetInstalled();
        KVDisplayBoardOperations* boards = parts ? parts->GetBoardOperations() : nullptr;
        return boards ? boards->CreateUndoObject(actionID, script) : nullptr;
    }
    return KVSceneDataUndo::Make(actionID);
}
