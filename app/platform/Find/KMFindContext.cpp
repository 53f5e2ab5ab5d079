/*
 * Asks the display manager afresh at each call and keeps no display pointer; without a manager the
 * answers are null and false.
 */
#include "app/platform/Find/KMFindContext.h"

#include "app/Windows/KVDisplayMgr.h"

KVTextDisplay* KMFindContext::GetActiveTextDisplay() const {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? displays->GetActiveTextDisplay() : nullptr;
}

bool KMFindContext::IsScriptWindowActive() const {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays && displays->IsScriptWindowActive();
}
