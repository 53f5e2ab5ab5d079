/*
 * Keeps one process-wide routine in a function-local static, so the slot exists whenever it is
 * first used, even during static initialisation.
 */
#include "Common/App/KVWaitCursor.h"

namespace {

KVWaitCursor::CursorRoutine& Routine() {
    static KVWaitCursor::CursorRoutine routine;
    return routine;
}

void CallRoutine() {
    if (Routine()) Routine()();
}

}  // namespace

KVWaitCursor::KVWaitCursor() {
    CallRoutine();
}

KVWaitCursor::~KVWaitCursor() {
    CallRoutine();
}

void KVWaitCursor::SetCursorRoutine(CursorRoutine routine) {
    Routine() = std::move(routine);
}
