#pragma once
// KVFolioTextEvents: gathers a text's change flags and hands them to its listener as text events.

#include "FolioText/Display/KVTextEventPosting.h"

class KVPaintSurfaceImp;
class KVTextListener;

// The text events of one text (made with the text and deleted with it). Change flags gather per
// paint surface and leave in one event at a flushing post or when the surface changes, so a run
// of edits reaches the listener as one event; nothing is gathered while events are off or
// without a listener.
class KVFolioTextEvents {
public:
    // How a post is sent: held until a flushing post or a change of surface, or sent now with
    // everything held.
    using Posting = KVTextEventPosting;

    KVFolioTextEvents() = default;
    KVFolioTextEvents(const KVFolioTextEvents&) = delete;
    KVFolioTextEvents& operator=(const KVFolioTextEvents&) = delete;

    // The receiver of the events (not owned; null when none).
    void SetListener(KVTextListener* listener) { mListener = listener; }
    KVTextListener* GetListener() const { return mListener; }

    // Off while the text is being built, read or written. Either way the held flags are dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }

    // Gathers the flags for the surface the text shows now (identity only; null before one was
    // set); flags held for another surface leave first, even when they are 0.
    void Post(int flags, Posting posting, const KVPaintSurfaceImp* surface);
    // One event with the flags, now, when there is a listener.
    void Send(int flags) const;

private:
    void SendHeld();

    KVTextListener* mListener = nullptr;
    int mHeldFlags = 0;
    // The surface the held flags were gathered for (identity only).
    const KVPaintSurfaceImp* mHeldSurface = nullptr;
    bool mEnabled = false;
};
