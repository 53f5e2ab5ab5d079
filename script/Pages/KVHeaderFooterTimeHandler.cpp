/*
 * Merges redraw requests for headers and footers into one timed run, which refreshes from the
 * stored start values and resets them to -1, meaning nothing is pending.
 */
#include "script/Pages/KVHeaderFooterTimeHandler.h"

#include "Common/Core/KVClock.h"
#include "script/Pages/KVSPPageAreas.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Text/KVSPText.h"

void KVHeaderFooterTimeHandler::Request() {
    if (mScheduled) return;
    mScheduled = true;
    Schedule(this, KVClock::Now());
}

void KVHeaderFooterTimeHandler::DoTimedAction() {
    // Cleared however the run ends, so that the next change schedules it again.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{mScheduled};
    // While the text is inactive the start values stay set, so a later run can still use them.
    if (mText.IsActive()) RedrawPending();
}

void KVHeaderFooterTimeHandler::RedrawPending() {
    const std::int32_t header = mHeaderRedrawFrom;
    if (header != -1) {
        mText.GetPageBands().Refresh(KVSPPageAreaSet::kHeaders, header);
        // Reset after the refresh, so an exception thrown there leaves the redraw pending.
        mHeaderRedrawFrom = -1;
    }
    const std::int32_t footer = mFooterRedrawFrom;
    if (footer != -1) {
        mText.GetPageBands().Refresh(KVSPPageAreaSet::kHeadersAndFooters, footer);
        mText.GetPageBands().Refresh(KVSPPageAreaSet::kBottomMarkers, footer);
        mFooterRedrawFrom = -1;
    }
}
