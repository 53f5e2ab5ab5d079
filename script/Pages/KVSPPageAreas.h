#pragma once
// KVSPPageAreas: where the bands of one screenplay page lie.

#include "Common/Graphics/KVGeometry.h"

// The running text's body, the header and footer, the MORE/CONTINUED lines at the top of the
// page ("CONTINUED:" and a dialogue continuation) and the band of "(MORE)" and "(CONTINUED)"
// from the last line down to the footer.
struct KVSPPageAreas {
    // Which of the bands a refresh redraws: the header, scene-top and dialogue-top bands; those
    // and the footer; the bottom markers of the first visible page only.
    enum class Set { kHeaders = 0, kHeadersAndFooters = 1, kBottomMarkers = 2 };

    KVGenericRect<int> body;
    KVGenericRect<int> header;
    KVGenericRect<int> footer;
    KVGenericRect<int> dialogueTop;
    KVGenericRect<int> sceneTop;
    KVGenericRect<int> bottomMarkers;
};
