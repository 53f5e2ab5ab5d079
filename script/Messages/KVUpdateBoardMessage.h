#pragma once
// KVUpdateBoardMessage: a display board's items changed and the board views must follow.

#include <list>
#include <string>
#include <utility>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVNotificationNames.h"
#include "script/Messages/KVStatusMessage.h"

class KVDisplayBoard;

// Posted by a board (or its script) with the ids of the items concerned and the posting board
// (not owned; may be null). Every kind has the name "Update Boards"; observers tell them apart by
// the status text. Held by shared pointer for the length of one dispatch.
class KVUpdateBoardMessage : public KVStatusMessage {
public:
    static constexpr const char* kName = KVNotificationNames::kUpdateBoards;

    KVUpdateBoardMessage(std::string status, std::list<KVUUID> itemIDs, KVDisplayBoard* board)
        : KVStatusMessage(std::move(status), std::move(itemIDs)), mBoard(board) {}

    std::string GetName() const override { return kName; }
    KVDisplayBoard* GetBoard() const { return mBoard; }
    const std::list<KVUUID>& GetItemIDs() const { return GetIDs(); }

private:
    KVDisplayBoard* mBoard;
};

// The status texts, exactly as the board views compare them (two are spelt "UpdateBoards").
namespace KVUpdateBoardStatus {
inline constexpr char kAdd[] = "Update Boards: Add";
inline constexpr char kRemove[] = "Update Boards: Remove";
inline constexpr char kDisplayChanged[] = "Update Boards: Display Changed";
inline constexpr char kSubordinateToChanged[] = "UpdateBoards: SubordinateTo Changed";
inline constexpr char kInvalidateDisplay[] = "Update Boards: Invalidate Display";
inline constexpr char kItemsDragged[] = "Update Boards: Items Dragged";
inline constexpr char kShowBoardItem[] = "UpdateBoards: ShowBoardItem";
}  // namespace KVUpdateBoardStatus

// The board update of one status, made from the item ids and the posting board.
template <const char* Status>
class KVUpdateBoardStatusMessage final : public KVUpdateBoardMessage {
public:
    KVUpdateBoardStatusMessage(std::list<KVUUID> itemIDs, KVDisplayBoard* board)
        : KVUpdateBoardMessage(Status, std::move(itemIDs), board) {}
};

using KVUpdateBoardAddItemMessage = KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kAdd>;
using KVUpdateBoardRemoveItemMessage = KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kRemove>;
using KVUpdateBoardDisplayChangeItemMessage =
    KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kDisplayChanged>;
using KVUpdateBoardSubToItemMessage = KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kSubordinateToChanged>;
// The views redraw.
using KVUpdateBoardInvalidateDisplayMessage =
    KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kInvalidateDisplay>;
// Board items dragged into the screenplay text, which inserts them at the drop position.
using KVUpdateBoardDragItemsMessage = KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kItemsDragged>;
// The views scroll the item into view.
using KVUpdateBoardShowBoardItem = KVUpdateBoardStatusMessage<KVUpdateBoardStatus::kShowBoardItem>;
