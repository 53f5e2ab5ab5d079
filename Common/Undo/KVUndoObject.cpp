/*
 * Reverses a change by running a stored function that also fills in the object for the opposite
 * direction.
 */
#include "Common/Undo/KVUndoObject.h"

KVUndoObject::KVUndoObject(std::string name, Action action)
    : mName(std::move(name)), mAction(std::move(action)) {}

std::unique_ptr<KVUndoObject> KVUndoObject::Undo() {
    auto reverse = std::make_unique<KVUndoObject>(GetName());
    // If the action sets nothing on it, the reverse is still returned, so the manager pushes a
    // step that does nothing.
    RunAction(*reverse);
    return reverse;
}

void KVUndoObject::RunAction(KVUndoObject& reverse) {
    if (mAction) mAction(*this, reverse);
}

void KVUndoObject::PerformUndo(KVUndoObject&) {}

void KVUndoObject::RecordChange(int, const void*) {}

bool KVUndoObject::CanCoalesce(int, KVUndoable*) {
    return false;
}

std::unique_ptr<KVUndoObject> KVNullUndoObject::Undo() {
    return std::make_unique<KVNullUndoObject>();
}

std::size_t KVUndoObject::GetByteSize() const {
    // sizeof sees only the base class here, so a subclass with more members must override this to
    // count them.
    return sizeof(*this) + mName.capacity();
}

bool KVUndoObject::RefersTo(const KVUndoable*) const {
    return false;
}
