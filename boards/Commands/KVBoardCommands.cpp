/*
 * Maps menu command ids to command objects and runs them against one board. MakeBoardCommand picks
 * the class, and the object keeps a plain pointer to the board, so the board must outlive it.
 * UpdateUI shows the result of the virtual IsEnabled, while Execute does not consult IsEnabled and
 * makes only its own, smaller checks. The arranging and inserting itself is left to the board,
 * with the anchor or card position chosen here.
 */
#include "boards/Commands/KVBoardCommands.h"

#include <memory>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVBoardArrangement.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Commands/KVDisplayBoardZoomCommand.h"
#include "script/Lists/KVItem.h"

namespace {

// The centre of the active visible area, halves cut toward zero; (0, 0) when no view answers.
KVGenericPoint<int> VisibleCentre(KVDisplayBoard& board) {
    const KVGenericRect<int> v = board.GetActiveVisibleArea();
    // A visible area at x 10 that is 25 wide gives x = 10 + 12 = 22.
    return {v.x + v.width / 2, v.y + v.height / 2};
}

// Where a card made from the menu goes: 5 below the most recently selected card, with the same
// left edge, or at (5, 5).
KVGenericPoint<int> NextCardPoint(KVDisplayBoard& board) {
    // The front of the selection is its newest entry. A card at (40, 20) that is 60 high puts the
    // new one at (40, 85); a selected id for which the board returns no item falls through to (5,
    // 5).
    if (board.GetSelectedCount() > 0)
        if (const std::shared_ptr<KVItem> last = board.GetItem(board.GetSelectedItems().front())) {
            const KVGenericRect<int>& r = last->GetRect();
            return {r.x, r.y + r.height + 5};
        }
    return {5, 5};
}

}  // namespace

KVCommand MakeBoardCommand(KVDisplayBoard& board, std::int32_t commandID) {
    using namespace KVBoardCommandID;
    // Zoom ids form one continuous range, so they are tested here rather than listed as cases
    // below.
    if (KVDisplayBoardZoomCommand::IsZoomCommand(commandID))
        return KVCommand(std::make_shared<KVDisplayBoardZoomCommand>(board, commandID));
    switch (commandID) {
        case kInsertBeat:
            // The number is the kind handed on to NewItemAt; the constructor also derives the
            // command id from it, 0 for a beat and anything else for a structure point.
            return KVCommand(std::make_shared<KVInsertBeatCommand>(&board, 0));
        case kInsertStructurePoint:
            return KVCommand(std::make_shared<KVInsertBeatCommand>(&board, 2));
        case kInsertImageBeat:
            return KVCommand(std::make_shared<KVInsertImageBeatCommand>(&board));
        case kSelectAll:
            return KVCommand(std::make_shared<KVSelectAllBeatsCommand>(&board));
        case kSnapToGrid:
            return KVCommand(std::make_shared<KVSnapToGridCommand>(&board));
        case kAlignSelected:
            return KVCommand(std::make_shared<KVAlignSelectedItemsToGridCommand>(&board));
        case kAlignToGrid:
            return KVCommand(std::make_shared<KVAlignToGridCommand>(&board));
        // Both ids share one class; the id is passed along because Execute chooses the anchor by
        // it.
        case kCascadeAtCentre:
        case kCascadeAtPress:
            return KVCommand(std::make_shared<KVCascadeItemsCommand>(&board, commandID));
        case kColumn:
        case kColumnAtPress:
            return KVCommand(std::make_shared<KVAlignAsColumnCommand>(&board, commandID));
        case kRow:
        case kRowAtPress:
            return KVCommand(std::make_shared<KVAlignAsRowCommand>(&board, commandID));
        default:
            return KVCommand();
    }
}

bool KVBoardCommand::IsBeatBoard() const {
    // The cast of a null board yields null, so this is false without a board.
    return dynamic_cast<const KVBeatDisplayBoard*>(mBoard) != nullptr;
}

bool KVBoardCommand::IsEnabled() const {
    // A minimum of 0 enables the command with nothing selected, as for inserting a card.
    return mBoard && IsBeatBoard() && mBoard->GetSelectedCount() >= mMinimumSelected;
}

bool KVBoardCommand::UpdateUI(KVCommandUIObject& item) {
    const bool enabled = IsEnabled();
    item.SetEnabled(enabled);
    return enabled;
}

bool KVAlignSelectedItemsToGridCommand::Execute() {
    if (mBoard) mBoard->AlignSelectedItemsToGrid();
    return true;
}

bool KVAlignToGridCommand::Execute() {
    if (mBoard) mBoard->AlignSelectedItemsToGrid();
    return true;
}

bool KVCascadeItemsCommand::Execute() {
    if (!mBoard) return true;
    // An id that is neither of the two moves nothing, yet the command still reports true.
    if (mCommandID == KVBoardCommandID::kCascadeAtCentre)
        mBoard->CascadeSelectedItems(VisibleCentre(*mBoard));
    else if (mCommandID == KVBoardCommandID::kCascadeAtPress)
        mBoard->CascadeSelectedItems(mBoard->GetPressPoint());
    return true;
}

bool KVAlignAsColumnCommand::Execute() {
    if (!mBoard) return true;
    if (mCommandID == KVBoardCommandID::kColumn)
        mBoard->AlignSelectedItemsAsColumn(KVBoardArrangement::kNoAnchor);
    else if (mCommandID == KVBoardCommandID::kColumnAtPress)
        mBoard->AlignSelectedItemsAsColumn(mBoard->GetPressPoint());
    return true;
}

bool KVAlignAsRowCommand::Execute() {
    if (!mBoard) return true;
    if (mCommandID == KVBoardCommandID::kRow)
        mBoard->AlignSelectedItemsAsRow(KVBoardArrangement::kNoAnchor);
    else if (mCommandID == KVBoardCommandID::kRowAtPress)
        mBoard->AlignSelectedItemsAsRow(mBoard->GetPressPoint());
    return true;
}

bool KVInsertBeatCommand::Execute() {
    // The board type is tested again because Execute can be reached without UpdateUI having run.
    if (!mBoard || !IsBeatBoard()) return true;
    mBoard->NewItemAt(NextCardPoint(*mBoard), mKind);
    return true;
}

bool KVInsertImageBeatCommand::Execute() {
    // One cast covers both a null board and a board of another type, and gives access to
    // NewImageCardAt.
    auto* beats = dynamic_cast<KVBeatDisplayBoard*>(mBoard);
    if (beats) beats->NewImageCardAt(NextCardPoint(*beats));
    return true;
}

bool KVSelectAllBeatsCommand::IsEnabled() const {
    // Counts the cards on the board instead of the selected ones, since the command must work from
    // an empty selection.
    return mBoard && IsBeatBoard() && mBoard->GetItemCount() > 0;
}

bool KVSelectAllBeatsCommand::Execute() {
    if (!mBoard) return true;
    bool selected = false;
    mBoard->SelectAll(selected);
    return true;
}

bool KVSnapToGridCommand::Execute() {
    if (mBoard) mBoard->ToggleSnapToGrid();
    return true;
}

bool KVSnapToGridCommand::UpdateUI(KVCommandUIObject& item) {
    const bool enabled = mBoard && IsBeatBoard();
    item.SetEnabled(enabled);
    // The mark follows the board's setting independently of enabling, so a disabled item can still
    // be checked.
    item.SetState(mBoard && mBoard->IsSnapToGrid() ? KVCommandUIObjectImp::kStateOn
                                                   : KVCommandUIObjectImp::kStateOff);
    return enabled;
}
