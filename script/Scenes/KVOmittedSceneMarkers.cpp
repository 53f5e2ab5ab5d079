/*
 * Gathers the marker offsets once at construction, then binary-searches them for each query, which
 * needs them ascending.
 */
#include "script/Scenes/KVOmittedSceneMarkers.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Text/KVSPText.h"

KVOmittedSceneMarkers::KVOmittedSceneMarkers(KVSPText& text) {
    text.FindEmbeddedRef(
        kOmittedSceneType, KVRangeSpec(0, text.GetTextLength()),
        [this](const KVEmbeddedObjectRef& marker) { mOffsets.push_back(marker.GetOffset()); });
}

bool KVOmittedSceneMarkers::AnyIn(int start, int end) const {
    // With markers at 5 and 40, [10, 40) lands on 40, not below the end: false.
    const auto first = std::lower_bound(mOffsets.begin(), mOffsets.end(), start);
    return first != mOffsets.end() && *first < end;
}
