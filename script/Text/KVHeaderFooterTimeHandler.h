#pragma once
// KVHeaderFooterTimeHandler: the idle-pass refresh of a screenplay text's header and footer areas.

#include "Common/App/KVTimeHandler.h"

class KVSPText;

// Scheduled once per burst of change events and run at the next idle pass; until it has run,
// further requests change nothing. Its run redraws the bands from the text's pending offsets.
class KVHeaderFooterTimeHandler : public KVTimeHandler {
public:
    explicit KVHeaderFooterTimeHandler(KVSPText& text) : mText(text) {}

    // Schedules the run at the current clock unless it is already waiting.
    void Request();
    bool IsPending() const { return mScheduled; }
    // While the text is active: the header bands from the pending header offset, then the
    // footer and bottom bands from the pending footer offset, each offset then forgotten. An
    // inactive text keeps its offsets for the next run. The handler can be requested again after.
    void DoTimedAction() override;

private:
    void RedrawPending();

    KVSPText& mText;
    bool mScheduled = false;
};
