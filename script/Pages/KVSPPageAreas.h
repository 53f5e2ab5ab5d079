#pragma once
// KVSPPageAreas: where the bands of one screenplay page lie.

#include "Common/Graphics/KVGeometry.h"

// The running text's body, the header and footer, the MORE/CONTINUED lines at the top of the
// page ("CONTINUED:" and a dialogue continuation) and the band of "(MORE)" and "(CONTINUED)"
// from the last line down to the footer.
struct KVSPPageAreas {
    KVGenericRect<int> body;
    KVGenericRect<int> header;
    KVGenericRect<int> footer;
    KVGenericRect<int> dialogueTop;
    KVGenericRect<int> sceneTop;
    KVGenericRect<int> bottomMarkers;
};
