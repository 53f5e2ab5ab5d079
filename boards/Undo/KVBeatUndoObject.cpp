/*
 * Records what items and boards were before a group of board changes and puts that state back on
 * undo. RecordChange turns the untyped data of a change into items and adds each to the snapshot
 * once. RunAction takes a second snapshot of the same items, restores the first and hands the
 * second to the reverse record. The order matters throughout: recording precedes the change, and
 * the second snapshot precedes the restoring.
 */
#include "boards/Undo/KVBeatUndoObject.h"

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Script/KVScript.h"

namespace {

// The data forms of the board actions' PrepareUndo.
enum DataForm { kItems, kIDs, kID, kIDWithRect, kBoardID, kNone };

// Tells RecordChange which type the untyped pointer has, so an entry here must match what the
// callers of that action pass. Actions that fall to the default, such as kCut or kColor, have
// their data ignored and add only the boards.
DataForm FormOf(int actionID) {
    switch (actionID) {
        case KVBoardAction::kNewItem:
        case KVBoardAction::kDeleteItem:
        case KVBoardAction::kPageGoal:
            return kItems;
        case KVBoardAction::kSelection:
        case KVBoardAction::kKeptIDs:
            return kIDs;
        case KVBoardAction::kResizedItem:
            return kID;
        case KVBoardAction::kMoveItem:
            return kIDWithRect;
        case KVBoardAction::kBoard:
            return kBoardID;
        default:
            return kNone;
    }
}

using IDSet = std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>>;

}  // namespace

struct KVBeatUndoObject::Snapshot {
    // One card of the item.
    struct Card {
        int kind = 0;
        int index = -1;
        bool active = true;
        KVGenericRect<int> rect;
    };
    struct Item {
        // Shared ownership keeps a deleted item alive, so undo can file the very same object
        // again.
        std::shared_ptr<KVListItem> item;
        // The typed list holding it; -1 none.
        int listType = -1;
        // The board lists holding it.
        std::vector<KVUUID> boards;
        // Keyed by board. A board missing here means the item had no card there, and putting back
        // removes one that has appeared since.
        std::map<KVUUID, Card> cards;
        std::optional<KVColor> color;
        KVSubordinateTo link;
        double pageGoal = KVListItem::kNoPageGoal;
    };
    struct Board {
        KVUUID id;
        KVDisplayBoard::StackEntries stacking;
        std::deque<KVUUID> selection;
    };

    std::vector<Item> items;
    // The ids of the entries in items, kept beside them so that a repeated mention is found
    // without a search.
    IDSet ids;
    std::vector<Board> boards;
    // A flag of its own, because a script without display boards leaves the list empty even after
    // it was taken.
    bool boardsTaken = false;
};

namespace {

using Snapshot = KVBeatUndoObject::Snapshot;

void TakeBoards(KVScript& script, Snapshot& snapshot) {
    if (snapshot.boardsTaken) return;
    snapshot.boardsTaken = true;
    for (const auto& [type, entry] : script.GetDisplayBoards())
        if (entry.board)
            snapshot.boards.push_back(
                {entry.board->GetBoardID(), entry.board->GetStackEntries(), entry.board->GetSelectedItems()});
}

Snapshot::Item TakeItem(KVScript& script, const std::shared_ptr<KVListItem>& item) {
    Snapshot::Item taken;
    taken.item = item;
    const KVUUID& id = item->GetID();
    int listType = -1;
    // The lookup must yield this same object. For a new item that is not filed yet it does not, so
    // the type stays -1, which PutBackItem reads together with an empty board list as "was
    // nowhere".
    if (script.FindListItemAnywhere(id, listType) == item) taken.listType = listType;
    for (const auto& [boardID, list] : script.GetBoardLists())
        if (script.FindListItem(id, boardID)) taken.boards.push_back(boardID);
    for (const auto& [boardID, card] : item->GetDisplayItems())
        if (card)
            taken.cards[boardID] = {card->GetKind(), card->GetIndex(), card->IsActive(), card->GetRect()};
    if (const auto* color = item->FindValue(kColorAttributeKey)) taken.color = color->GetValue();
    taken.link = item->GetSubordinateTo();
    if (const auto* goal = item->FindValue(kPageGoalAttributeKey)) taken.pageGoal = goal->GetValue();
    return taken;
}

void AddItem(KVScript& script, Snapshot& snapshot, const std::shared_ptr<KVListItem>& item) {
    // The insert both tests and marks the id, so the first mention wins. If a card is moved twice
    // in one group, the second call adds nothing and the rectangle from before the first move
    // stays.
    if (!item || !snapshot.ids.insert(item->GetID()).second) return;
    snapshot.items.push_back(TakeItem(script, item));
}

void AddID(KVScript& script, Snapshot& snapshot, const KVUUID& id) {
    if (snapshot.ids.contains(id)) return;
    int listType = -1;
    std::shared_ptr<KVListItem> item = script.FindListItemAnywhere(id, listType);
    // An item may be held by boards alone, so they are searched when the lists have no match. An
    // unknown id yields null, which AddItem drops without marking the id.
    if (!item) item = script.FindItemInBoards(id);
    AddItem(script, snapshot, item);
}

// What the same items and boards are now: the record that takes them back to it.
std::shared_ptr<Snapshot> TakeAgain(KVScript& script, const Snapshot& of) {
    auto now = std::make_shared<Snapshot>();
    now->items.reserve(of.items.size());
    // Goes by the stored pointers and not by id, since an item deleted by the change could no
    // longer be found through the script.
    for (const Snapshot::Item& item : of.items) AddItem(script, *now, item.item);
    TakeBoards(script, *now);
    return now;
}

// Files the item in the lists and on the boards as it was, and gives it its cards back.
void PutBackItem(KVScript& script, const Snapshot::Item& was) {
    KVListItem& item = *was.item;
    const KVUUID id = item.GetID();
    KVListMgr& lists = script.GetListMgr();
    // An item that was in no list and on no board did not exist for the script before the change,
    // so undoing its creation drops it altogether.
    if (was.listType < 0 && was.boards.empty()) {
        lists.ForgetItem(id);
    } else {
        // Only differences are applied. If the item was on board A and is now on B, it is added to
        // A and removed from B, while a board that held it both times is left alone.
        for (const auto& [boardID, list] : script.GetBoardLists()) {
            const bool wanted = std::find(was.boards.begin(), was.boards.end(), boardID) != was.boards.end();
            const bool held = script.FindListItem(id, boardID) != nullptr;
            if (wanted && !held)
                lists.AddItem(boardID, was.item);
            else if (!wanted && held)
                lists.RemoveItem(boardID, id);
        }
        if (was.listType >= 0) lists.AddItemToList(was.item);
    }
    // Collected first, so that no card is removed while the loop is still walking the cards.
    std::vector<KVUUID> gone;
    for (const auto& [boardID, card] : item.GetDisplayItems())
        if (!was.cards.contains(boardID)) gone.push_back(boardID);
    for (const KVUUID& boardID : gone) item.RemoveDisplayItem(boardID);
    for (const auto& [boardID, card] : was.cards) {
        const std::shared_ptr<KVDisplayBoard> board = script.GetDisplayBoard(boardID);
        // The board pointer is null if the script no longer has that display board. Where no card
        // results, this one is skipped and the others are still restored.
        const std::shared_ptr<KVItem> shown = item.GetOrCreateDisplayItem(boardID, card.kind, board.get());
        if (!shown) continue;
        shown->SetIndex(card.index);
        shown->SetActive(card.active);
        shown->SetRect(card.rect, script.GetBoardType(boardID));
    }
    if (was.color)
        if (const auto* color = item.FindValue(kColorAttributeKey); color && color->GetValue() != *was.color)
            item.SetColor(*was.color);
}

// Answers whether the item's link changed.
bool PutBackLink(const Snapshot::Item& was) {
    KVListItem& item = *was.item;
    const auto* goal = item.FindValue(kPageGoalAttributeKey);
    // An absent goal becomes kNoPageGoal, as in TakeItem, so "none before, none now" compares
    // equal. The exact comparison of doubles holds because the recorded value is a plain copy.
    const double pageGoal = goal ? goal->GetValue() : KVListItem::kNoPageGoal;
    if (item.GetSubordinateTo() == was.link && pageGoal == was.pageGoal) return false;
    // A page goal link is restored through its number: if the goal was 12 and the item now has no
    // link, SetPageGoal(12) is called. Any other link is written after the goal is cleared, so
    // that it has the last word.
    if (was.link.GetType() == KVSubordinateTo::kPageGoal) {
        item.SetPageGoal(was.pageGoal);
    } else {
        item.ClearPageGoal();
        item.SetSubordinateTo(was.link);
    }
    return true;
}

// Restores the items before the boards, because the stacking order and selection refer to items
// that must be back in place by then. The boards are told of every recorded item, the link message
// names only those whose link changed, and it goes out once, after everything is restored.
void PutBack(KVScript& script, const Snapshot& was) {
    KVDisplayBoard::IDs changed;
    KVDisplayBoard::IDs relinked;
    for (const Snapshot::Item& item : was.items) {
        PutBackItem(script, item);
        changed.push_back(item.item->GetID());
        if (PutBackLink(item)) relinked.push_back(item.item->GetID());
    }
    for (const Snapshot::Board& board : was.boards)
        if (const std::shared_ptr<KVDisplayBoard> live = script.GetDisplayBoard(board.id))
            live->RestoreItems(board.stacking, board.selection, changed);
    // The story map places linked beats by their links.
    if (!relinked.empty()) script.PostBoardMessage(KVBeatSubToMessage(relinked));
}

}  // namespace

std::string KVBeatUndoObject::NameOf(int actionID) {
    switch (actionID) {
        case KVBoardAction::kNewItem:
            return "New Beat";
        case KVBoardAction::kDeleteItem:
            return "Delete Beat";
        case KVBoardAction::kCut:
            return "Cut Beat";
        case KVBoardAction::kPageGoal:
            return "Page Goal";
        case KVBoardAction::kMove:
        case KVBoardAction::kMoveItem:
            return "Move Beat";
        case KVBoardAction::kColor:
            return "Beat Color";
        case KVBoardAction::kArrange:
        case KVBoardAction::kArrangeInColumn:
        case KVBoardAction::kArrangeInRow:
        case KVBoardAction::kBoard:
            return "Arrange Beats";
        case KVBoardAction::kResize:
        case KVBoardAction::kResizedItem:
            return "Resize Beat";
        case KVBoardAction::kToStructurePoint:
            return "Convert to Structure Point";
        case KVBoardAction::kToBeat:
            return "Convert to Beat";
        default:
            return "Beat Board";
    }
}

std::unique_ptr<KVUndoObject> KVBeatUndoObject::Make(int actionID, KVScript& script) {
    // Ids outside the range are refused before naming, so the default name is used here only for
    // board actions without a name of their own.
    if (!IsBoardAction(actionID)) return nullptr;
    return std::make_unique<KVBeatUndoObject>(NameOf(actionID), script);
}

KVBeatUndoObject::KVBeatUndoObject(std::string name, KVScript& script)
    : KVUndoObject(std::move(name)), mScript(&script) {}

KVBeatUndoObject::~KVBeatUndoObject() = default;

// The reverse record takes the same name and is filled by RunAction. Calling Undo on it in turn is
// the redo.
std::unique_ptr<KVUndoObject> KVBeatUndoObject::Undo() {
    auto reverse = std::make_unique<KVBeatUndoObject>(GetName(), *mScript);
    RunAction(*reverse);
    return reverse;
}

void KVBeatUndoObject::RunAction(KVUndoObject& reverse) {
    if (mViewStep) mViewStep(*this, reverse);
    // A record that holds only a view's handler ends here, with nothing to restore.
    if (!mBefore) return;
    // Must be taken before PutBack, or the reverse record would hold the restored state and redo
    // would change nothing.
    std::shared_ptr<Snapshot> now = TakeAgain(*mScript, *mBefore);
    PutBack(*mScript, *mBefore);
    // A record of this class takes the snapshot directly, which leaves its handler slot to the
    // view step that may just have filled it.
    if (auto* board = dynamic_cast<KVBeatUndoObject*>(&reverse)) {
        board->mBefore = std::move(now);
        return;
    }
    // Another kind of record can only be given an action. It captures the script pointer and the
    // shared snapshot by value, so it does not depend on this record still existing.
    KVScript* script = mScript;
    reverse.SetAction([script, now](KVUndoObject&, KVUndoObject&) { PutBack(*script, *now); });
}

// Must be called before the change is made, and may be called many times in a group. The data must
// point to the type FormOf names for the action. Null data still records the boards, which is
// enough to bring back order and selection.
void KVBeatUndoObject::RecordChange(int actionID, const void* data) {
    if (!mBefore) mBefore = std::make_shared<Snapshot>();
    // The boards as they were before the first change of the group.
    TakeBoards(*mScript, *mBefore);
    if (!data) return;
    switch (FormOf(actionID)) {
        case kItems:
            for (const std::shared_ptr<KVListItem>& item : *static_cast<const KVScript::ListItems*>(data))
                AddItem(*mScript, *mBefore, item);
            break;
        case kIDs:
            for (const KVUUID& id : *static_cast<const std::list<KVUUID>*>(data))
                AddID(*mScript, *mBefore, id);
            break;
        case kID:
            AddID(*mScript, *mBefore, *static_cast<const KVUUID*>(data));
            break;
        case kIDWithRect:
            // Only the id is used. The rectangle to return to is read from the item's card, which
            // has not been changed yet.
            AddID(*mScript, *mBefore, static_cast<const std::pair<KVUUID, KVGenericRect<int>>*>(data)->first);
            break;
        case kBoardID:
            // The board's order and selection are taken above; every card whose rectangle the
            // step changes is named on its own (1060, 1062).
        case kNone:
            break;
    }
}

bool KVBeatUndoObject::IsEmpty() const {
    return !mBefore && !mViewStep;
}

bool KVBeatUndoObject::RefersTo(const KVUndoable* undoable) const {
    return undoable == mScript;
}
