#pragma once
// KVHeaderFooterTimeHandler: the idle-pass refresh of a screenplay text's header and footer areas.

#include "Common/App/KVTimeHandler.h"

class KVSPText;

// Scheduled once per burst of change events and run at the next idle pass; until it has run,
// further requests change nothing.
class KVHeaderFooterTimeHandler : public KVTimeHandler {
public:
    explicit KVHeaderFooterTimeHandler(KVSPText& text) : mText(text) {}

    // Schedules the refresh at the current clock unless it is already waiting.
    void Request();
    bool IsPending() const { return mScheduled; }
    void DoTimedAction() override;

private:
    KVSPText& mText;
    bool mScheduled = false;
};
