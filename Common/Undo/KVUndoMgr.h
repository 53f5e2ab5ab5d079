#pragma once
// KVUndoMgr: the undo and redo history of one owner (a document, a dialog with its own history,
// a text).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoObject.h"

class KVUndoable;
class KVUndoMgrDelegate;

// Edits are grouped between BeginUndo and EndUndo (normally through KVUndoScope); a finished
// group becomes one object on the undo stack. Undo takes the newest object, runs it and pushes
// the reversing object it answers on the redo stack; Redo does the same the other way. Main
// thread only.
class KVUndoMgr {
public:
    // Name of the notification posted when a finished group is pushed (spelled so on purpose:
    // observers elsewhere listen for exactly this name).
    static constexpr const char* kUndoRedoChangedNotification = "Undo Redo Chnaged";

    KVUndoMgr();
    virtual ~KVUndoMgr();
    KVUndoMgr(const KVUndoMgr&) = delete;
    KVUndoMgr& operator=(const KVUndoMgr&) = delete;

    // ---- groups ----------------------------------------------------------------------------
    // Open a group; inside an open group only the nesting grows. With `coalesce` set (or when
    // the newest object's CanCoalesce agrees) the group extends the newest object and clears
    // the redo stack; with `coalesce` set and no newest object the group records nothing.
    // Otherwise the group records into a new object: the one handed in, a new object with the
    // name, or undoable->CreateUndoObject(actionID) (which may throw; the group is then not
    // opened). `undoable` may be null.
    void BeginUndo(int actionID, bool coalesce, KVUndoable* undoable);
    void BeginUndo(const std::string& name, bool coalesce, KVUndoable* undoable);
    void BeginUndo(std::unique_ptr<KVUndoObject> object, bool coalesce, KVUndoable* undoable);
    // Close the group: a recorded object is pushed and "Undo Redo Chnaged" posted with the
    // undoable (as a KVSubject, else no sender); an empty one is dropped.
    void EndUndo(KVUndoable* undoable);

    // Pushes a finished object (null is ignored), trims to the limit, clears the redo stack.
    void AddUndo(std::unique_ptr<KVUndoObject> object);

    // ---- undo and redo -----------------------------------------------------------------------
    // When an object fails (throws), both stacks are cleared and the failure is reported through
    // KVUndoFailureReporter; nothing is thrown to the caller, except a failed assertion (a bug),
    // which goes on unreported once the stacks are cleared.
    void Undo();
    void Redo();
    bool CanUndo() const { return !mUndoStack.empty(); }
    bool CanRedo() const { return !mRedoStack.empty(); }
    std::size_t GetUndoCount() const { return mUndoStack.size(); }
    std::size_t GetRedoCount() const { return mRedoStack.size(); }
    // "<Undo word> <name>", the word alone for an unnamed object, "" when the stack is empty.
    std::string GetUndoTitle() const;
    std::string GetRedoTitle() const;

    void ClearAll();
    // Drops every undo and redo object that refers to the undoable, which is going away: undoing
    // them would reach into it.
    void Forget(const KVUndoable* undoable);
    void ClearRedo();
    // The most objects each stack keeps (0: no limit; a negative value counts as 0). Both
    // stacks are trimmed at once by dropping their oldest objects.
    void SetLimit(int limit);
    std::uint64_t GetLimit() const { return mLimit; }
    // The most bytes both stacks hold together, as their objects report them (0: no limit). Over
    // it, the oldest undo objects go first, then the redo objects furthest from the present; the
    // newest object of each stack stays, so the last edit can always be undone however large. The bytes of an
    // object that later groups extend are counted again when the next object is pushed.
    void SetByteLimit(std::uint64_t bytes);
    std::uint64_t GetByteLimit() const { return mByteLimit; }
    // The bytes the objects of both stacks hold, as last counted.
    std::uint64_t GetByteSize() const { return mUndoBytes + mRedoBytes; }
    // The limits a manager made from now on starts with (both 0 at first: no limit); the program
    // sets them from its preferences at launch.
    static void SetDefaultLimits(std::uint64_t bytes, int steps);

    // True while the last operation run was an undo (set by Undo, cleared by Redo).
    bool IsUndoing() const { return mUndoing; }
    // The newest object of the undo stack, or null.
    KVUndoObject* GetTopUndo() const;
    // The newest object of the redo stack, or null.
    KVUndoObject* GetTopRedo() const;
    // The object being undone or redone, while its delegate is told and it runs; null otherwise.
    KVUndoObject* GetRunningUndo() const { return mRunning; }

    // ---- the open group ----------------------------------------------------------------------
    // The object the open group records into; null when no group is open.
    KVUndoObject* GetOpenUndo() const { return mOpen; }
    // Makes `object` (owned by the manager from now on) the object of the open group; null
    // discards the open group without recording it.
    void SetOpenUndo(std::unique_ptr<KVUndoObject> object);
    bool IsGroupOpen() const { return mOpen != nullptr; }
    // RecordChange / SetAction on the open object, when there is one.
    void PrepareUndo(int actionID, const void* data);
    void SetUndoAction(KVUndoObject::Action action);

    // ---- delegates ---------------------------------------------------------------------------
    // Pushes a non-null delegate (not owned) on the stack; it receives the callbacks from now on.
    void PushDelegate(KVUndoMgrDelegate* delegate);
    // Removes `delegate` from the stack wherever it is; the default delegate stays.
    void RemoveDelegate(KVUndoMgrDelegate* delegate);
    // The top of the stack (the default delegate when none was pushed).
    KVUndoMgrDelegate& GetDelegate() const { return *mDelegates.back(); }

private:
    // An object with the bytes it reported when it was last counted.
    struct Entry {
        std::shared_ptr<KVUndoObject> object;
        std::uint64_t bytes = 0;
    };
    using Stack = std::deque<Entry>;
    enum class Direction { kUndo, kRedo };

    void OpenGroup(std::unique_ptr<KVUndoObject> object, const std::string& name, int actionID, bool coalesce,
                   KVUndoable* undoable);
    void Run(Direction direction);
    void PushUndo(std::shared_ptr<KVUndoObject> object);
    // Pushes the object on the stack, counting its bytes.
    void Push(Stack& stack, std::shared_ptr<KVUndoObject> object);
    std::shared_ptr<KVUndoObject> PopNewest(Stack& stack);
    std::uint64_t& BytesOf(const Stack& stack) { return &stack == &mUndoStack ? mUndoBytes : mRedoBytes; }
    // Counts the newest object's bytes again (a group may have extended it).
    void Recount(Stack& stack);
    // Drops the oldest objects while a stack holds more objects than the limit or both stacks
    // more bytes than theirs.
    void Trim();
    Stack Clear(Stack& stack);
    std::string MakeTitle(const Stack& stack, const std::string& word) const;

    Stack mUndoStack;  // oldest first
    Stack mRedoStack;  // oldest first
    std::uint64_t mLimit = 0;
    std::uint64_t mByteLimit = 0;
    std::uint64_t mUndoBytes = 0;
    std::uint64_t mRedoBytes = 0;
    bool mUndoing = false;
    KVUndoObject* mOpen = nullptr;            // the open group's object
    KVUndoObject* mRunning = nullptr;         // the object Run undoes or redoes
    std::shared_ptr<KVUndoObject> mOpenHold;  // keeps the open object alive, also when trimmed
    bool mOpenExtendsNewest = false;          // the open object was the newest on the undo stack
    std::int32_t mNesting = 0;
    std::vector<KVUndoMgrDelegate*> mDelegates;  // bottom first; the bottom is mDefaultDelegate
    std::unique_ptr<KVUndoMgrDelegate> mDefaultDelegate;
};
