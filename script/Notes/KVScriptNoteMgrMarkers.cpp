// The note definitions of the script-note manager.
#include "script/Notes/KVScriptNoteMgr.h"

void KVScriptNoteMgr::SetCurrentMarker(int index) {
    if (index < 0 || index >= static_cast<int>(mMarkers.size())) return;
    mCurrentMarker = index;
}
