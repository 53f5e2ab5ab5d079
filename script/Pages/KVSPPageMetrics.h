#pragma once
// KVSPPageMetrics: the vertical room the bands of a screenplay page take.

#include <cstdint>

// Points of the view. A line is the height of the MORE/CONTINUED font when its switch is on,
// else 0: the dialogue-top line for "TopOfNext", the scene-top line for "SceneTopOfNext", the
// bottom line for "SceneBottomOfPage" or "BottomOfPage".
struct KVSPPageMetrics {
    std::int32_t headerHeight = 0;
    std::int32_t footerHeight = 0;
    std::int32_t dialogueTopLine = 0;
    std::int32_t sceneTopLine = 0;
    std::int32_t bottomLine = 0;
    // The larger of the text's top margin and header margin + header height + both top lines.
    std::int32_t effectiveTopMargin = 0;
    // The larger of the text's bottom margin and footer margin + footer height + bottom line.
    std::int32_t effectiveBottomMargin = 0;

    friend bool operator==(const KVSPPageMetrics&, const KVSPPageMetrics&) = default;
};
