// Which view control of a script window shows each kind of front panel, and which segment.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/platform/Toolbar/KMPanelKindControls.h"

namespace {

using Controls = KMPanelKindControls;

TEST(KMPanelKindControlsTest, EachPaneKindIsShownByOneControl) {
    struct Case {
        std::int32_t paneKind;
        std::int32_t control;  // 0: none
        int segment;
    };
    const Case cases[] = {
        {0, Controls::kViewModeControl, 1},   // page view
        {1, Controls::kViewModeControl, 2},   // speed view
        {2, Controls::kViewModeControl, 0},   // normal view
        {3, Controls::kIndexCardControl, 1},  // cards with summaries
        {4, Controls::kIndexCardControl, 0},  // cards with script text
        {5, Controls::kSceneViewButton, Controls::kButton},
        {6, Controls::kBeatBoardButton, Controls::kButton},
        {-1, 0, 0},
        {7, 0, 0},
        {50310, 0, 0},
    };
    const std::int32_t allControls[] = {Controls::kViewModeControl, Controls::kIndexCardControl,
                                        Controls::kSceneViewButton, Controls::kBeatBoardButton};
    for (const Case& c : cases) {
        const std::optional<Controls::Selection> selection = Controls::ForPaneKind(c.paneKind);
        EXPECT_EQ(c.control != 0, selection.has_value()) << c.paneKind;
        if (selection) {
            EXPECT_EQ(c.control, selection->control) << c.paneKind;
            EXPECT_EQ(c.segment, selection->segment) << c.paneKind;
        }
        // Every other control shows nothing for the kind.
        for (std::int32_t control : allControls) {
            const std::optional<int> segment = Controls::SegmentOf(control, c.paneKind);
            if (control == c.control) {
                EXPECT_EQ(std::optional<int>(c.segment), segment) << c.paneKind << " " << control;
            } else {
                EXPECT_FALSE(segment.has_value()) << c.paneKind << " " << control;
            }
        }
    }
}

}  // namespace
