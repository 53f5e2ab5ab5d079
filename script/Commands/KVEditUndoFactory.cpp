#include "script/Commands/KVEditUndoFactory.h"

#include "Common/Undo/KVUndoObject.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Undo/KVSceneDataUndo.h"

namespace {

// The board actions' ids; their records are made by the boards, which lie above the script.
constexpr int kFirstBoardAction = 1045;
constexpr int kLastBoardAction = 1064;

}  // namespace

std::unique_ptr<KVUndoObject> KVEditUndoFactory::CreateUndoObject(int actionID, KVScript& script) {
    if (actionID >= kFirstBoardAction && actionID <= kLastBoardAction) {
        KVScriptPartsFactory* parts = KVScriptPartsFactory::GetInstalled();
        KVDisplayBoardOperations* boards = parts ? parts->GetBoardOperations() : nullptr;
        return boards ? boards->CreateUndoObject(actionID, script) : nullptr;
    }
    return KVSceneDataUndo::Make(actionID);
}
