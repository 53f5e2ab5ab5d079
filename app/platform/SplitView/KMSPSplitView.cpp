/*
 * Translates control tags and segment numbers into split-view command ids and sends every action
 * through Run, which finds the split view, validates the command against this same object and only
 * then executes it. The segment lookups answer 0 for a segment out of range, and their callers
 * stop there. The view-mode actions also repaint the panels.
 */
#include "app/platform/SplitView/KMSPSplitView.h"

#include <QWidget>

#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/SplitView/KVView.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/SplitView/KMView.h"

namespace {

struct SplitViewEvent {
    std::int32_t commandID;
    const char* name;
};

// An id missing from this table gets an empty event name and so goes unrecorded.
constexpr SplitViewEvent kSplitViewEvents[] = {
    {KVSplitViewCommands::kIndexCardsScript, "Index Cards Script"},
    {KVSplitViewCommands::kSceneView, "Scene View"},
    {KVSplitViewCommands::kIndexCardsSummary, "Index Cards Summary"},
    {KVSplitViewCommands::kSplitHorizontally, "Split Horizontally"},
    {KVSplitViewCommands::kSplitVertically, "Split Vertically"},
    {KVSplitViewCommands::kUnsplit, "Unsplit Panels"},
    {KVSplitViewCommands::kSwapPanels, "Swap Panels"},
};

// Indexed by segment number, so the order is that of the control's segments, and the length has to
// match kViewSegmentCount, the bound that ViewCommandForSegment checks.
constexpr std::int32_t kViewSegmentCommands[] = {
    KVSplitViewCommands::kScriptNormalView,
    KVSplitViewCommands::kScriptPageView,
    KVSplitViewCommands::kScriptSpeedView,
};

}  // namespace

KMSPSplitView::KMSPSplitView(SplitViewSource splitView, QObject* parent)
    : QObject(parent), mSplitView(std::move(splitView)) {}

std::int32_t KMSPSplitView::SplitCommandForSegment(int segment) {
    if (segment < 0 || segment >= kSplitSegmentCount) return 0;
    // The ids run downwards from unsplit: segment 0 gives 50306, 1 gives 50305 and 2 gives 50304.
    return KVSplitViewCommands::kUnsplit - segment;
}

std::int32_t KMSPSplitView::ViewCommandForSegment(int segment) {
    if (segment < 0 || segment >= kViewSegmentCount) return 0;
    return kViewSegmentCommands[segment];
}

const char* KMSPSplitView::SplitViewEventFor(std::int32_t commandID) {
    for (const SplitViewEvent& event : kSplitViewEvents)
        if (event.commandID == commandID) return event.name;
    // Never null, so a caller can test the first character without a null check.
    return "";
}

bool KMSPSplitView::ProcessSegmentedControl(int segment) {
    const std::int32_t id = SplitCommandForSegment(segment);
    return id != 0 && Run(id);
}

bool KMSPSplitView::ProcessSplitCommand(std::int32_t commandID) {
    return commandID != 0 && Run(commandID);
}

bool KMSPSplitView::ProcessViewCommand(std::int32_t commandID) {
    if (commandID == 0) return false;
    const bool ran = Run(commandID);
    // Repaints even when Run refused the command; the answer still tells whether it ran.
    Redisplay();
    return ran;
}

bool KMSPSplitView::ProcessViewSegmentedControl(int segment) {
    const std::int32_t id = ViewCommandForSegment(segment);
    if (id == 0) return false;
    const bool ran = Run(id);
    Redisplay();
    return ran;
}

bool KMSPSplitView::ProcessIndexCardViewSegmentedControl(std::int32_t segmentTag) {
    return ProcessViewCommand(segmentTag);
}

bool KMSPSplitView::ProcessSplitViewCommand(std::int32_t commandID) {
    if (commandID == 0) return false;
    const char* event = SplitViewEventFor(commandID);
    // Sent before Run validates the command, so the event counts requests, including those that
    // are then refused.
    if (*event) KVUsageAnalytics::TrackEvent(event, "", "");
    return Run(commandID);
}

bool KMSPSplitView::ProcessCommandFactoryCommand(std::int32_t commandID) {
    return Run(commandID);
}

void KMSPSplitView::UpdateCommand(KVCommandUIObject& command) {
    KVSplitView* split = GetMacSplitView();
    // Without a split view the command object keeps the state it came with.
    if (!split) return;
    if (command.GetTag() == kAlwaysEnabledCommand) {
        command.SetEnabled(true);
        return;
    }
    // The swap command's own validation is "split and not restricted".
    split->UpdateCommand(command);
}

bool KMSPSplitView::Run(std::int32_t commandID) {
    KVSplitView* split = GetMacSplitView();
    // Validation happens at the moment of running, not when the control was last drawn, so a stale
    // control is refused here.
    if (!split || !KMCommandUtils::IsCommandEnabled(commandID, *this)) return false;
    return split->RunCommand(commandID);
}

void KMSPSplitView::Redisplay() const {
    KVSplitView* split = GetMacSplitView();
    if (!split) return;
    for (KVView* view : {split->GetFirstView(), split->GetSecondView()})
        if (auto* panel = dynamic_cast<KMView*>(view))
            if (QWidget* widget = panel->GetWidget()) widget->update();
}
