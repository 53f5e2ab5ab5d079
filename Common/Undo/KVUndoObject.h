#pragma once
// KVUndoObject: one undo action, a name and one function that reverses a change.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class KVUndoable;

// Undoing runs the action, which both reverses the change and fills in the reversing object (a
// new object of the same name) so that undo and redo are the same operation.
class KVUndoObject {
public:
    // Called with (this object, the reversing object); it sets the reversing object's action.
    using Action = std::function<void(KVUndoObject& self, KVUndoObject& reverse)>;

    KVUndoObject() = default;
    explicit KVUndoObject(std::string name, Action action = {});
    virtual ~KVUndoObject() = default;
    KVUndoObject(const KVUndoObject&) = delete;
    KVUndoObject& operator=(const KVUndoObject&) = delete;

    // Makes the reversing object (same name, no action), runs the action with it and answers it.
    virtual std::unique_ptr<KVUndoObject> Undo();
    // Calls the action with (this, reverse) when there is one.
    virtual void RunAction(KVUndoObject& reverse);
    // Reverses the object's own change into `reverse`, leaving out an action installed on it: an
    // installed action that only adds steps around the change calls this for the change itself.
    // The base has no change of its own and does nothing.
    virtual void PerformUndo(KVUndoObject& reverse);
    // The name shown in the Undo and Redo menu titles.
    virtual std::string GetName() const { return mName; }
    // Subclasses store the data of a change about to be made; the base ignores it.
    virtual void RecordChange(int actionID, const void* data);
    virtual void SetAction(Action action) { mAction = std::move(action); }
    // True when nothing was recorded.
    virtual bool IsEmpty() const { return !mAction; }
    // Whether a new group with this action id should extend this object; the base answers false.
    virtual bool CanCoalesce(int actionID, KVUndoable* undoable);
    // Whether undoing would reach into the undoable (its text, its engine records); the base
    // answers false.
    virtual bool RefersTo(const KVUndoable* undoable) const;
    // Whether the change is one of the document's, which recording, undoing or redoing it marks
    // modified; a change of the window's arrangement only is not. The base answers true.
    virtual bool ChangesDocument() const { return true; }
    // The bytes the object holds to undo its change (what dropping it gives back): the base counts
    // itself and its name; objects that keep copies of data count them too.
    virtual std::size_t GetByteSize() const;

private:
    std::string mName;
    Action mAction;
};

// KVNullUndoObject: an undo action with no name that does nothing.
class KVNullUndoObject : public KVUndoObject {
public:
    KVNullUndoObject() = default;
    // Runs nothing and answers a new null object.
    std::unique_ptr<KVUndoObject> Undo() override;
};
