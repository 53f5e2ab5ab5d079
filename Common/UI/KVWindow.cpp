/*
 * Moves a window's state to and from streams as one KVWindowState record, and numbers windows as
 * they are constructed.
 */
#include "Common/UI/KVWindow.h"

#include <atomic>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

// The number of the next window of the process; the first window is number 1.
std::atomic<std::int32_t> gNextWindowNumber{1};

}  // namespace

KVWindow::KVWindow() : mWindowNumber(gNextWindowNumber++) {}

void KVWindow::Read(KVIStream& stream) {
    // Starting from kNothingStored makes a record without data fail HasState, so RestoreState
    // leaves the window alone.
    KVWindowState state = MakeEmptyState();
    stream.ReadObject(state);
    RestoreState(state);
}

void KVWindow::Write(KVOStream& stream) {
    KVWindowState state = GetState();
    stream.WriteObject(state);
}

void KVWindow::RestoreState(const KVWindowState& state) {
    if (!state.HasState()) return;
    // The frame is set before the display state, so minimising comes last.
    SetFrame(state.GetFrame());
    SetDisplayState(state.GetDisplayState());
}

KVWindowState KVWindow::MakeEmptyState() const {
    return KVWindowState(KVWindowState::kNothingStored, KVGenericRect<int>(), false);
}
