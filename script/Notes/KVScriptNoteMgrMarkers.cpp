// The note definitions of the script-note manager.
#include "script/Notes/KVScriptNoteMgr.h"

#include <algorithm>

// While the list is empty every index is refused, so the active one stays as it was.
void KVScriptNoteMgr::SetActiveMarkerIndex(int index) {
    if (index < 0 || index >= static_cast<int>(mMarkers.size())) return;
    mActiveMarker = index;
}

// The pointer leads into mMarkers, so use it before that list changes.
const KVNoteMarker* KVScriptNoteMgr::FindMarker(std::int32_t id) const {
    const auto found = std::find_if(mMarkers.begin(), mMarkers.end(),
                                    [id](const KVNoteMarker& marker) { return marker.GetID() == id; });
    return found == mMarkers.end() ? nullptr : &*found;
}
