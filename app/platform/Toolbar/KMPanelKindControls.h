#pragma once
// KMPanelKindControls: which of a script window's view controls shows what the front panel
// shows.

#include <cstdint>
#include <optional>

#include "Common/UI/KVCommandID.h"

// A script window offers four controls that switch what its front panel shows, each known by
// its tag: the script view mode (segments normal, page and speed view), the index cards
// (segments script text and summaries), and the scene view and beat board buttons. A control
// that follows the front panel selects the segment (or turns on the button) that this table
// gives for the panel's kind, and shows nothing selected for a kind that is another control's.
struct KMPanelKindControls {
    static constexpr std::int32_t kViewModeControl = 50310;
    static constexpr std::int32_t kIndexCardControl = 11704;
    static constexpr std::int32_t kSceneViewButton = KVCommandIDs::kSceneView;
    static constexpr std::int32_t kBeatBoardButton = KVCommandIDs::kBeatBoard;
    // The segment of a selection that is a button's.
    static constexpr int kButton = -1;

    struct Selection {
        std::int32_t control;  // one of the four tags
        int segment;           // kButton for the two buttons
    };

    // What shows a pane kind, which is the front panel's display mode (KVSplitViewState: 0 page,
    // 1 speed, 2 normal view of the script text, 3 index cards with summaries, 4 with script
    // text, 5 the outline, 6 the beat board); nothing for any other kind.
    static std::optional<Selection> ForPaneKind(std::int32_t paneKind);
    // The segment of the control that shows the kind (kButton for a button that is on); none
    // when the kind is not shown by that control.
    static std::optional<int> SegmentOf(std::int32_t control, std::int32_t paneKind);
};
