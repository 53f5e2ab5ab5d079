/*
 * Looks up which control of a script window, and which of its segments, stands for a panel's
 * display mode. Both functions read one constant table: ForPaneKind searches it, and SegmentOf
 * narrows that answer to a single control.
 */
#include "app/platform/Toolbar/KMPanelKindControls.h"

#include <algorithm>
#include <iterator>

#include "script/Document/KVSplitViewState.h"

namespace {

using State = KVSplitViewState;
using Controls = KMPanelKindControls;

struct Entry {
    std::int32_t paneKind;
    Controls::Selection selection;
};

// Each kind appears once, so the first match is the only one. Segment numbers follow the control's
// row, not the mode values: normal view is mode 2 but segment 0.
constexpr Entry kEntries[] = {
    {State::kPageViewMode, {Controls::kViewModeControl, 1}},
    {State::kSpeedViewMode, {Controls::kViewModeControl, 2}},
    {State::kNormalViewMode, {Controls::kViewModeControl, 0}},
    {State::kSummaryCardsMode, {Controls::kIndexCardControl, 1}},
    {State::kScriptCardsMode, {Controls::kIndexCardControl, 0}},
    {State::kOutlineMode, {Controls::kSceneViewButton, Controls::kButton}},
    {State::kBeatBoardMode, {Controls::kBeatBoardButton, Controls::kButton}},
};

}  // namespace

std::optional<KMPanelKindControls::Selection> KMPanelKindControls::ForPaneKind(std::int32_t paneKind) {
    const auto found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [paneKind](const Entry& entry) { return entry.paneKind == paneKind; });
    if (found == std::end(kEntries)) return std::nullopt;
    return found->selection;
}

std::optional<int> KMPanelKindControls::SegmentOf(std::int32_t control, std::int32_t paneKind) {
    const std::optional<Selection> selection = ForPaneKind(paneKind);
    // An empty result differs from kButton, which is -1: the outline gives -1 for the scene view
    // button and nothing for the view mode control.
    if (!selection || selection->control != control) return std::nullopt;
    return selection->segment;
}
