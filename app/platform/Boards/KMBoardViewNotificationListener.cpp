/*
 * Subscribes to four notification names for the listener's whole life and turns posts from the
 * view's current board, or from that board's script, into calls on the view. Notify filters by
 * sender first and branches on the name after, so a post that reaches a branch concerns the board
 * the view holds now. The board is asked of the view on each call, as no pointer to it is kept
 * here.
 */
#include "app/platform/Boards/KMBoardViewNotificationListener.h"

#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Boards/KMBoardView.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Script/KVScript.h"

KMBoardViewNotificationListener::KMBoardViewNotificationListener(KMBoardView& view) : mView(view) {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    for (const char* name : {kUpdateBoards, kScriptDestroyed, kSelectionChanged, kScenePropertiesChanged})
        centre.AddObserver(this, name);
}

KMBoardViewNotificationListener::~KMBoardViewNotificationListener() {
    // The centre may already be gone when the view is destroyed, so it is looked up with the call
    // that can give null.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
}

void KMBoardViewNotificationListener::Notify(const KVNotification& notification) {
    const std::shared_ptr<KVDisplayBoard> board = mView.GetBoard();
    if (!board || !board->GetScript()) return;
    // The board and its script send through their subject parts, whose addresses are not those
    // of the objects themselves.
    const void* sender = notification.GetSender();
    if (sender != board->GetSubjectSender() && sender != board->GetScript()->GetSubjectSender()) return;
    const std::string name = notification.GetName();
    if (name == kUpdateBoards) {
        const auto* message = dynamic_cast<const KVUpdateBoardMessage*>(notification.GetMessage());
        if (!message) return;
        if (message->GetStatus() == KVUpdateBoardStatus::kInvalidateDisplay) {
            mView.update();
        } else if (message->GetStatus() == KVUpdateBoardStatus::kShowBoardItem &&
                   message->GetBoard() != board.get()) {
            // An item picked on another board is shown here; this board's own pick is not.
            mView.ShowBoardItem({message->GetItemIDs().begin(), message->GetItemIDs().end()});
        }
    } else if (name == kScriptDestroyed) {
        if (mView.HasBoardFocus()) mView.clearFocus();
    } else if (name == kScenePropertiesChanged) {
        mView.SyncData(false);
    } else if (name == kSelectionChanged) {
        // The repost has the listener as its sender, so when it comes back to Notify the sender
        // test above drops it and it does not loop.
        KVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, this);
    }
}
