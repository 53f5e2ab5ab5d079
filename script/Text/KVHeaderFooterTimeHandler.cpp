/*
 * Collapses a burst of change requests into one timed redraw of the header, footer and bottom
 * areas, from offsets that the text holds and that are reset here once used.
 */
#include "script/Text/KVHeaderFooterTimeHandler.h"

#include "Common/Core/KVClock.h"
#include "script/Text/KVSPText.h"

void KVHeaderFooterTimeHandler::Request() {
    if (mScheduled) return;
    mScheduled = true;
    Schedule(this, KVClock::Now());
}

void KVHeaderFooterTimeHandler::DoTimedAction() {
    // Cleared however the run ends, so that the next change schedules it again.
    struct ClearOnExit {
        // Held by reference, the flag stays set until the redraw is over, so a request made during
        // it schedules nothing.
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{mScheduled};
    if (mText.IsActive()) RedrawPending();
}

void KVHeaderFooterTimeHandler::RedrawPending() {
    // -1 means nothing is pending: with header 40 and footer -1, just the header areas are
    // refreshed.
    const int header = mText.GetHeaderRedrawOffset();
    if (header != -1) {
        mText.RefreshPageAreas(KVSPText::PageAreas::kHeaders, header);
        mText.SetHeaderRedrawOffset(-1);
    }
    const int footer = mText.GetFooterRedrawOffset();
    if (footer != -1) {
        mText.RefreshPageAreas(KVSPText::PageAreas::kHeadersAndFooters, footer);
        mText.RefreshPageAreas(KVSPText::PageAreas::kBottomMarkers, footer);
        mText.SetFooterRedrawOffset(-1);
    }
}
