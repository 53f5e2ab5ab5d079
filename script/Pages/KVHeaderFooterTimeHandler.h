#pragma once
// KVHeaderFooterTimeHandler: the idle-pass refresh of a screenplay text's header and footer areas.

#include <cstdint>

#include "Common/App/KVTimeHandler.h"

class KVSPText;

// Keeps the lowest offsets from which the header bands, and the footer and bottom bands, must be
// redrawn (-1: nothing pending), and redraws them once per burst of change events: scheduled at
// the first request and run at the next idle pass; until it has run, further requests change
// nothing.
class KVHeaderFooterTimeHandler : public KVTimeHandler {
public:
    // The text (not owned) outlives its handler.
    explicit KVHeaderFooterTimeHandler(KVSPText& text) : mText(text) {}
    KVHeaderFooterTimeHandler(const KVHeaderFooterTimeHandler&) = delete;
    KVHeaderFooterTimeHandler& operator=(const KVHeaderFooterTimeHandler&) = delete;

    // Schedules the run at the current clock unless it is already waiting.
    void Request();
    bool IsPending() const { return mScheduled; }
    // While the text is active: the header bands from the pending header offset, then the
    // footer and bottom bands from the pending footer offset, each offset then forgotten. An
    // inactive text keeps its offsets for the next run. The handler can be requested again after.
    void DoTimedAction() override;

    std::int32_t GetHeaderRedrawOffset() const { return mHeaderRedrawFrom; }
    std::int32_t GetFooterRedrawOffset() const { return mFooterRedrawFrom; }
    void SetHeaderRedrawOffset(std::int32_t offset) { mHeaderRedrawFrom = offset; }
    void SetFooterRedrawOffset(std::int32_t offset) { mFooterRedrawFrom = offset; }

private:
    void RedrawPending();

    KVSPText& mText;
    bool mScheduled = false;
    std::int32_t mHeaderRedrawFrom = -1;
    std::int32_t mFooterRedrawFrom = -1;
};
