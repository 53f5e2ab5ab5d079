#include "Common/Undo/KVUndoMgr.h"

#include <algorithm>
#include <exception>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Undo/KVUndoFailureReporter.h"
#include "Common/Undo/KVUndoMgrDelegate.h"
#include "Common/Undo/KVUndoable.h"

namespace {

const void* SenderOf(KVUndoable* undoable) {
    const KVSubject* subject = dynamic_cast<const KVSubject*>(undoable);
    return subject ? subject->GetSubjectSender() : nullptr;
}

std::unique_ptr<KVUndoObject> CreateFor(KVUndoable* undoable, int actionID) {
    if (undoable) return undoable->CreateUndoObject(actionID);
    if (actionID == KVUndoable::kNoActionID) return std::make_unique<KVUndoObject>();
    throw std::runtime_error("Undo object could not be created.");
}

// The text of the exception being handled; called only inside a handler, which has already
// decided to catch it.
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const KVException& e) {
        return e.GetMessage();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

struct DefaultLimits {
    std::uint64_t bytes = 0;
    std::uint64_t steps = 0;
};

DefaultLimits& Defaults() {
    static DefaultLimits limits;
    return limits;
}

}  // namespace

KVUndoMgr::KVUndoMgr()
    : mLimit(Defaults().steps),
      mByteLimit(Defaults().bytes),
      mDefaultDelegate(std::make_unique<KVUndoMgrDelegate>()) {
    mDelegates.push_back(mDefaultDelegate.get());
}

void KVUndoMgr::SetDefaultLimits(std::uint64_t bytes, int steps) {
    Defaults().bytes = bytes;
    Defaults().steps = steps > 0 ? static_cast<std::uint64_t>(steps) : 0;
}

KVUndoMgr::~KVUndoMgr() {
    // Delegates that outlive the manager must not reach back into it.
    for (KVUndoMgrDelegate* delegate : mDelegates)
        if (delegate->mManager == this) delegate->mManager = nullptr;
    ClearAll();
}

void KVUndoMgr::BeginUndo(int actionID, bool coalesce, KVUndoable* undoable) {
    OpenGroup(nullptr, std::string(), actionID, coalesce, undoable);
}

void KVUndoMgr::BeginUndo(const std::string& name, bool coalesce, KVUndoable* undoable) {
    OpenGroup(nullptr, name, KVUndoable::kNoActionID, coalesce, undoable);
}

void KVUndoMgr::BeginUndo(std::unique_ptr<KVUndoObject> object, bool coalesce, KVUndoable* undoable) {
    OpenGroup(std::move(object), std::string(), KVUndoable::kNoActionID, coalesce, undoable);
}

void KVUndoMgr::OpenGroup(std::unique_ptr<KVUndoObject> object, const std::string& name, int actionID,
                          bool coalesce, KVUndoable* undoable) {
    if (mOpen) {
        ++mNesting;
        return;
    }
    KVUndoObject* newest = GetTopUndo();
    if (newest && (coalesce || newest->CanCoalesce(actionID, undoable))) {
        ClearRedo();
        mOpenHold = mUndoStack.back().object;
        mOpenExtendsNewest = true;
    } else if (!newest && coalesce) {
        // Nothing to extend: the group's changes are not recorded.
    } else {
        if (!object)
            object = name.empty() ? CreateFor(undoable, actionID) : std::make_unique<KVUndoObject>(name);
        mOpenHold = std::shared_ptr<KVUndoObject>(std::move(object));
        mOpenExtendsNewest = false;
    }
    mOpen = mOpenHold.get();
    GetDelegate().UndoGroupBegan(*this, actionID, coalesce);
}

void KVUndoMgr::EndUndo(KVUndoable* undoable) {
    if (!mOpen) return;
    if (mNesting > 0) {
        --mNesting;
        return;
    }
    const std::shared_ptr<KVUndoObject> finished = std::move(mOpenHold);
    const bool extended = mOpenExtendsNewest;
    mOpen = nullptr;
    mOpenExtendsNewest = false;
    if (!extended && !finished->IsEmpty()) {
        PushUndo(finished);
        KVNotificationCenter::GetInstance().PostNotification(kUndoRedoChangedNotification,
                                                             SenderOf(undoable));
    }
    GetDelegate().UndoGroupEnded(*this);
}

void KVUndoMgr::AddUndo(std::unique_ptr<KVUndoObject> object) {
    if (object) PushUndo(std::shared_ptr<KVUndoObject>(std::move(object)));
}

void KVUndoMgr::PushUndo(std::shared_ptr<KVUndoObject> object) {
    Recount(mUndoStack);
    Push(mUndoStack, std::move(object));
    // The redo objects go first: they are not to count against the new object's room.
    ClearRedo();
    Trim();
    GetDelegate().UndoAdded(*this);
}

void KVUndoMgr::Push(Stack& stack, std::shared_ptr<KVUndoObject> object) {
    const std::uint64_t bytes = object->GetByteSize();
    stack.push_back({std::move(object), bytes});
    BytesOf(stack) += bytes;
}

std::shared_ptr<KVUndoObject> KVUndoMgr::PopNewest(Stack& stack) {
    Entry newest = std::move(stack.back());
    stack.pop_back();
    BytesOf(stack) -= newest.bytes;
    return std::move(newest.object);
}

void KVUndoMgr::Recount(Stack& stack) {
    if (stack.empty()) return;
    Entry& newest = stack.back();
    const std::uint64_t bytes = newest.object->GetByteSize();
    BytesOf(stack) += bytes - newest.bytes;
    newest.bytes = bytes;
}

void KVUndoMgr::Undo() {
    KVUsageAnalytics::TrackEvent("Undo", std::string(), std::string());
    Run(Direction::kUndo);
}

void KVUndoMgr::Redo() {
    KVUsageAnalytics::TrackEvent("Redo", std::string(), std::string());
    Run(Direction::kRedo);
}

void KVUndoMgr::Run(Direction direction) {
    const bool undo = direction == Direction::kUndo;
    Stack& from = undo ? mUndoStack : mRedoStack;
    Stack& to = undo ? mRedoStack : mUndoStack;
    if (from.empty()) return;
    KVUndoMgrDelegate& delegate = GetDelegate();
    if (!(undo ? delegate.CanUndo(*this) : delegate.CanRedo(*this))) return;

    Recount(from);
    const std::shared_ptr<KVUndoObject> object = PopNewest(from);  // kept alive while it runs
    std::string name;
    // Cleared however the run ends.
    struct Running {
        KVUndoObject*& slot;
        ~Running() { slot = nullptr; }
    } running{mRunning};
    mRunning = object.get();
    try {
        name = object->GetName();
        if (undo) {
            delegate.WillUndo(*this);
        } else {
            delegate.WillRedo(*this);
        }
        mUndoing = undo;
        std::unique_ptr<KVUndoObject> reverse = object->Undo();
        if (reverse) {
            Push(to, std::shared_ptr<KVUndoObject>(std::move(reverse)));
            Trim();
        }
    } catch (const KVAssert&) {
        // A bug, not a failure to report: it goes on to the caller, after the history is dropped
        // for the same reason as below.
        ClearAll();
        throw;
    } catch (...) {
        // Undo and redo are where a failing action ends, whatever it threw. The data may be half
        // reversed: no recorded action can be trusted any more.
        const std::string reason = DescribeCurrentException();
        ClearAll();
        KVUndoFailureReporter::Report(
            undo ? KVUndoFailureReporter::Operation::kUndo : KVUndoFailureReporter::Operation::kRedo, name,
            reason);
    }
}

// Dropped objects go only once the stacks are whole again: an object may hold the last reference
// to an undoable whose going away has the manager forget it (Forget), which reads the stacks.
// Over the byte bound the oldest undo objects go first, then the redo objects furthest from the
// present; the newest of each stack stays.
void KVUndoMgr::Trim() {
    Stack dropped;
    const auto drop = [this, &dropped](Stack& stack) {
        BytesOf(stack) -= stack.front().bytes;
        dropped.push_back(std::move(stack.front()));
        stack.pop_front();
    };
    for (Stack* stack : {&mUndoStack, &mRedoStack})
        while (mLimit != 0 && stack->size() > mLimit) drop(*stack);
    for (Stack* stack : {&mUndoStack, &mRedoStack})
        while (mByteLimit != 0 && GetByteSize() > mByteLimit && stack->size() > 1) drop(*stack);
}

std::string KVUndoMgr::MakeTitle(const Stack& stack, const std::string& word) const {
    if (stack.empty()) return std::string();
    const std::string name = stack.back().object->GetName();
    return name.empty() ? word : word + " " + name;
}

std::string KVUndoMgr::GetUndoTitle() const {
    return MakeTitle(mUndoStack, KVStrings::Korvel::kUndoWord.GetString());
}

std::string KVUndoMgr::GetRedoTitle() const {
    return MakeTitle(mRedoStack, KVStrings::Korvel::kRedoWord.GetString());
}

void KVUndoMgr::ClearAll() {
    const Stack undo = Clear(mUndoStack);
    const Stack redo = Clear(mRedoStack);
}

// Answers the stack's objects, leaving it empty: the caller drops them once the stacks are whole.
KVUndoMgr::Stack KVUndoMgr::Clear(Stack& stack) {
    Stack objects;
    objects.swap(stack);
    BytesOf(stack) = 0;
    return objects;
}

void KVUndoMgr::Forget(const KVUndoable* undoable) {
    Stack dropped;
    for (Stack* stack : {&mUndoStack, &mRedoStack}) {
        Stack kept;
        for (Entry& entry : *stack) {
            if (entry.object->RefersTo(undoable)) {
                BytesOf(*stack) -= entry.bytes;
                dropped.push_back(std::move(entry));
            } else {
                kept.push_back(std::move(entry));
            }
        }
        stack->swap(kept);
    }
}

void KVUndoMgr::ClearRedo() {
    const Stack redo = Clear(mRedoStack);
}

void KVUndoMgr::SetLimit(int limit) {
    mLimit = limit > 0 ? static_cast<std::uint64_t>(limit) : 0;
    Trim();
}

void KVUndoMgr::SetByteLimit(std::uint64_t bytes) {
    mByteLimit = bytes;
    Recount(mUndoStack);
    Trim();
}

KVUndoObject* KVUndoMgr::GetTopUndo() const {
    return mUndoStack.empty() ? nullptr : mUndoStack.back().object.get();
}

KVUndoObject* KVUndoMgr::GetTopRedo() const {
    return mRedoStack.empty() ? nullptr : mRedoStack.back().object.get();
}

void KVUndoMgr::SetOpenUndo(std::unique_ptr<KVUndoObject> object) {
    mOpenHold = std::shared_ptr<KVUndoObject>(std::move(object));
    mOpen = mOpenHold.get();
    mOpenExtendsNewest = false;
    if (!mOpen) mNesting = 0;
}

void KVUndoMgr::PrepareUndo(int actionID, const void* data) {
    if (mOpen) mOpen->RecordChange(actionID, data);
}

void KVUndoMgr::SetUndoAction(KVUndoObject::Action action) {
    if (mOpen) mOpen->SetAction(std::move(action));
}

void KVUndoMgr::PushDelegate(KVUndoMgrDelegate* delegate) {
    if (delegate) mDelegates.push_back(delegate);
}

void KVUndoMgr::RemoveDelegate(KVUndoMgrDelegate* delegate) {
    if (!delegate || delegate == mDefaultDelegate.get()) return;
    // Delegates normally go in reverse order; removing by identity keeps the stack sound when not.
    auto it = std::find(mDelegates.rbegin(), mDelegates.rend(), delegate);
    if (it != mDelegates.rend()) mDelegates.erase(std::next(it).base());
}
