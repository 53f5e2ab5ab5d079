#pragma once
// KVSPPageAreas: where the bands of one screenplay page lie.

#include "Common/Graphics/KVGeometry.h"

// Which of a page's bands a refresh redraws: the header, scene-top and dialogue-top bands; those
// and the footer; the bottom markers of the first visible page only. Its underlying type is named
// so that a header can declare it without this one.
enum class KVSPPageAreaSet : int { kHeaders = 0, kHeadersAndFooters = 1, kBottomMarkers = 2 };

// The running text's body, the header and footer, the MORE/CONTINUED lines at the top of the
// page ("CONTINUED:" and a dialogue continuation) and the band of "(MORE)" and "(CONTINUED)"
// from the last line down to the footer.
struct KVSPPageAreas {
    using Set = KVSPPageAreaSet;

    KVGenericRect<int> body;
    KVGenericRect<int> header;
    KVGenericRect<int> footer;
    KVGenericRect<int> dialogueTop;
    KVGenericRect<int> sceneTop;
    KVGenericRect<int> bottomMarkers;
};
