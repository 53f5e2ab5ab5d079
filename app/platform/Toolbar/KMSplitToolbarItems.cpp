/*
 * Puts three toolbar controls in front of one split view, which each reaches through a pointer
 * that may be null. A refresh comes in through Validate, which reads the split state or has the
 * commands validated; a user's choice comes in through ChooseEntry or ChooseSegment and goes on to
 * the split view. The pop-up passes on the entry's command tag, but the segmented controls pass on
 * the segment's index, so the order in which segments are added matters to the receiver.
 */
#include "app/platform/Toolbar/KMSplitToolbarItems.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/SplitView/KVView.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "app/platform/Toolbar/KMPanelKindControls.h"
#include "platform/UI/KMSegmentedControlCommandUIObject.h"

KMSplitToolbarItem::KMSplitToolbarItem(QObject* parent)
    : KMDropDownToolbarItem(QStringLiteral("Split"), parent) {
    AddEntry(KVSplitViewCommands::kSplitVertically, QStringLiteral("Split Vertically"));
    AddEntry(KVSplitViewCommands::kSplitHorizontally, QStringLiteral("Split Horizontally"));
    AddEntry(KVSplitViewCommands::kUnsplit, QStringLiteral("Unsplit"));
    AddEntry(KVSplitViewCommands::kSwapPanels, QStringLiteral("Swap Panels"));
    BuildMenuForm();
}

void KMSplitToolbarItem::Validate() {
    if (!IsInVisibleWindow() || !GetWindowController()) return;
    QAction* swap = EntryWithTag(KVSplitViewCommands::kSwapPanels);
    QAction* unsplit = EntryWithTag(KVSplitViewCommands::kUnsplit);
    // Without a split view, or without the view inside it, enabled comes out false, so both
    // entries go grey instead of keeping their last state.
    KVSplitView* split = mSplitView ? mSplitView->GetMacSplitView() : nullptr;
    const bool enabled = split && split->IsSplit();
    for (QAction* entry : {swap, unsplit})
        if (entry) entry->setEnabled(enabled);
}

void KMSplitToolbarItem::ChooseEntry(QAction& entry) {
    if (mSplitView) mSplitView->ProcessSplitCommand(entry.data().toInt());
}

void KMSplitViewSegmentItem::SetSplitView(KMSPSplitView* splitView) {
    mSplitView = splitView;
    // The same pointer goes to two places: mSplitView receives the choices and the validator
    // answers the refreshes. Setting one without the other would let the control show the state of
    // one split view and act on another.
    SetValidator(splitView);
}

bool KMSplitViewSegmentItem::ValidateThroughSplitView(std::span<const SegmentCommand> commands) {
    if (!IsInVisibleWindow()) return false;
    KMCommandValidator* validator = GetValidator();
    if (!validator) return false;
    ValidateCommands(*validator, commands);
    // True says that the commands were put to the validator, not that a segment ended up enabled.
    return true;
}

KMSplitSegmentToolbarItem::KMSplitSegmentToolbarItem(QObject* parent)
    : KMSplitViewSegmentItem(QStringLiteral("Split View"), false, parent) {
    // The order here gives the indices 0 to 2 that ChooseSegment passes on. kCommands lists the
    // ids in another order, so a position there is not a segment index.
    AddSegment(KVSplitViewCommands::kUnsplit, QStringLiteral("One Panel"), false);
    AddSegment(KVSplitViewCommands::kSplitVertically, QStringLiteral("Side by Side"), false);
    AddSegment(KVSplitViewCommands::kSplitHorizontally, QStringLiteral("Stacked"), false);
}

void KMSplitSegmentToolbarItem::Validate() {
    ValidateThroughSplitView(kCommands);
}

void KMSplitSegmentToolbarItem::ChooseSegment(int index) {
    if (KMSPSplitView* splitView = GetSplitView()) splitView->ProcessSegmentedControl(index);
}

KMSegmentedControlScriptViewItem::KMSegmentedControlScriptViewItem(QObject* parent)
    : KMSplitViewSegmentItem(QStringLiteral("View"), true, parent) {
    AddSegment(KVSplitViewCommands::kScriptNormalView, QStringLiteral("Normal"), true);
    AddSegment(KVSplitViewCommands::kScriptPageView, QStringLiteral("Page"), true);
    AddSegment(KVSplitViewCommands::kScriptSpeedView, QStringLiteral("Speed"), true);
}

void KMSegmentedControlScriptViewItem::Validate() {
    // The order of the operands counts: the enabled state is read after the commands have been
    // validated. A true result also means that the item has a view, so GetView() can be
    // dereferenced.
    if (ValidateThroughSplitView(kCommands) && GetView()->isEnabled()) ShowActivePanel();
}

void KMSegmentedControlScriptViewItem::ChooseSegment(int index) {
    if (KMSPSplitView* splitView = GetSplitView()) splitView->ProcessViewSegmentedControl(index);
    // The segment clicked is checked already; what the panel shows now decides.
    ShowActivePanel();
}

void KMSegmentedControlScriptViewItem::ShowActivePanel() {
    KVSplitView* split = GetSplitView() ? GetSplitView()->GetMacSplitView() : nullptr;
    const KVView* active = split ? split->GetActiveView() : nullptr;
    const std::optional<int> shown =
        active
            ? KMPanelKindControls::SegmentOf(KMPanelKindControls::kViewModeControl, active->GetDisplayMode())
            : std::nullopt;
    // Only a segment that changes is set, so the control repaints only when the panel's mode changed.
    KMSegmentStates states = KMSegmentStates::Of(*GetSegmentedControl());
    // shown is tested for holding a value, not for being nonzero, so segment 0 can be checked too.
    // With shown at 1 only segment 1 is checked; with shown empty every segment is cleared.
    for (std::size_t index = 0; index < states.segments.size(); ++index)
        states.segments[index].checked = shown && static_cast<std::size_t>(*shown) == index;
    states.ShowIn(*GetSegmentedControl());
}
