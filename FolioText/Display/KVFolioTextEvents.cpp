/*
 * Merges posted change flags into one pending set and delivers it to the listener.
 */
#include "FolioText/Display/KVFolioTextEvents.h"

#include "Common/Events/KVTextEvent.h"
#include "FolioText/Display/KVTextListener.h"

void KVFolioTextEvents::SetEnabled(bool enabled) {
    mEnabled = enabled;
    mHeldFlags = 0;
}

void KVFolioTextEvents::Post(int flags, Posting posting, const KVPaintSurfaceImp* surface) {
    if (!mEnabled || !mListener) return;
    if (mHeldSurface && mHeldSurface != surface) SendHeld();
    mHeldSurface = surface;
    mHeldFlags |= flags;
    if (posting == Posting::kFlush) SendHeld();
}

void KVFolioTextEvents::SendHeld() {
    // The flags are cleared before the listener runs, so a post made during the event is not wiped
    // afterwards.
    const int held = mHeldFlags;
    mHeldFlags = 0;
    Send(held);
}

void KVFolioTextEvents::Send(int flags) const {
    if (mListener) mListener->OnTextEvent(KVTextEvent(flags));
}
