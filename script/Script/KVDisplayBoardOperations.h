#pragma once
// KVDisplayBoardOperations: what the script asks of the display boards it holds.

#include <memory>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Undo/KVUndoObject.h"

class KVDisplayBoard;
class KVItem;
class KVScript;

// The boards are defined above the screenplay model, so the script reaches them through these
// operations, which the library that makes the boards provides with its parts factory
// (KVScriptPartsFactory::GetBoardOperations). Main thread only.
class KVDisplayBoardOperations {
public:
    virtual ~KVDisplayBoardOperations() = default;

    // The board's stored scroll origin.
    virtual KVGenericPoint<int> GetScrollOrigin(const KVDisplayBoard& board) = 0;
    virtual void SetScrollOrigin(KVDisplayBoard& board, const KVGenericPoint<int>& origin) = 0;
    // The action an undo record runs to restore the board (board may be null: no board).
    virtual KVUndoObject::Action MakeUndoAction(KVDisplayBoard* board) = 0;
    // Whether the board's items may be changed; nothing where the boards make no such board.
    virtual void SetEditable(KVDisplayBoard& /*board*/, bool /*editable*/) {}
    // The board drops its view of the item.
    virtual void RemoveItemView(KVDisplayBoard& board, const KVUUID& itemID) = 0;
    // The board stores the rectangle in the display item and tells its views.
    virtual void SetItemRect(KVDisplayBoard& board, KVItem& displayItem, const KVGenericRect<int>& rect) = 0;
    // The undo record of a board action (ids 1045 to 1064); null when the boards make none.
    virtual std::unique_ptr<KVUndoObject> CreateUndoObject(int /*actionID*/, KVScript& /*script*/) {
        return nullptr;
    }
};
