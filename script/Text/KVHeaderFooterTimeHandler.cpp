#include "script/Text/KVHeaderFooterTimeHandler.h"

#include "Common/Core/KVClock.h"
#include "script/Text/KVSPText.h"

void KVHeaderFooterTimeHandler::Request() {
    if (mScheduled) return;
    mScheduled = true;
    Schedule(this, KVClock::Now());
}

void KVHeaderFooterTimeHandler::DoTimedAction() {
    mScheduled = false;
    mText.RefreshPageAreas();
}
