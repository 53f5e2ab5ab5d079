#pragma once
// KVBeatUndoObject: the undo record of the board actions (new, delete, cut, paste, move, resize,
// arrange, colour, page goal, convert).

#include <memory>
#include <string>

#include "Common/Undo/KVUndoObject.h"
#include "script/Undo/KVBoardActions.h"

class KVScript;

// The board only opens the group and hands the data of each change before making it (an item, a
// list of items, a list of ids, an id with its rectangle, a board id); the record keeps, on the
// first word about each item, what that item was: the lists and boards that held it, its cards
// with their rectangles, its colour and its link, and once per group each board's stacking order
// and selection. Undoing puts all of that back as it was, tells the boards' views, and makes the
// record that redoes it from what it replaced, so undo and redo are the same step. A handler set
// on the record (the board view's panel step) runs first and carries over to the reverse record.
// Holds the script it was made for, not owned: the record lives in that script's undo history.
// Main thread only.
class KVBeatUndoObject : public KVUndoObject {
public:
    static constexpr int kFirstActionID = KVBoardAction::kFirst;
    static constexpr int kLastActionID = KVBoardAction::kLast;

    static bool IsBoardAction(int actionID) {
        return actionID >= kFirstActionID && actionID <= kLastActionID;
    }
    // Named after the action; null for an id outside the board actions.
    static std::unique_ptr<KVUndoObject> Make(int actionID, KVScript& script);
    static std::string NameOf(int actionID);

    KVBeatUndoObject(std::string name, KVScript& script);
    ~KVBeatUndoObject() override;

    std::unique_ptr<KVUndoObject> Undo() override;
    void RunAction(KVUndoObject& reverse) override;
    void RecordChange(int actionID, const void* data) override;
    // The handler of the view that made the change; the record's own restoring is kept apart.
    void SetAction(Action action) override { mViewStep = std::move(action); }
    bool IsEmpty() const override;
    bool RefersTo(const KVUndoable* undoable) const override;

    struct Snapshot;

private:
    KVScript* mScript;
    std::shared_ptr<Snapshot> mBefore;
    Action mViewStep;
};
