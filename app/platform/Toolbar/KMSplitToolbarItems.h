#pragma once
// The split view's toolbar items: the split pop-up, the split segmented control and the script
// view-mode segmented control.

#include "app/platform/Toolbar/KMDropDownToolbarItem.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"

class KMSPSplitView;

// Split vertically, split horizontally, unsplit and swap. Its entries land in the split view.
// Validation, while the item stands in a shown document window: unsplit and swap are enabled
// exactly while the split view is split; the split entries are left as they are.
class KMSplitToolbarItem : public KMDropDownToolbarItem {
    Q_OBJECT
public:
    explicit KMSplitToolbarItem(QObject* parent = nullptr);
    // The split view the entries land in (not owned; may be null).
    void SetSplitView(KMSPSplitView* splitView) { mSplitView = splitView; }
    void Validate() override;
    void ChooseEntry(QAction& entry) override;

private:
    KMSPSplitView* mSplitView = nullptr;
};

// A segmented control of the split view: the split view validates it, while the window is shown,
// and takes its segments (not owned; may be null).
class KMSplitViewSegmentItem : public KMSegmentedControlToolbarItem {
    Q_OBJECT
public:
    using KMSegmentedControlToolbarItem::KMSegmentedControlToolbarItem;
    void SetSplitView(KMSPSplitView* splitView);

protected:
    KMSPSplitView* GetSplitView() const { return mSplitView; }
    // Asks the split view about the commands; false (nothing asked) while the window is hidden or
    // without a split view.
    bool ValidateThroughSplitView(std::span<const SegmentCommand> commands);

private:
    KMSPSplitView* mSplitView = nullptr;
};

// Momentary segments 0 unsplit (50306), 1 split vertically (50305), 2 split horizontally (50304).
// After the veto of 50305, the split view answers 50305, 50304 and 50306 (their check marks are
// no segment state).
class KMSplitSegmentToolbarItem : public KMSplitViewSegmentItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{50305, -1}, {50304, -1}, {50306, -1}};
    explicit KMSplitSegmentToolbarItem(QObject* parent = nullptr);
    void Validate() override;
    void ChooseSegment(int index) override;
};

// Segments 0 normal view (50309), 1 page view (7102), 2 speed view (50308) of the script text in
// the active panel. The segment of the active panel's view is selected (KMPanelKindControls),
// none while the panel shows no script text; a choice shows at once what the panel then shows.
class KMSegmentedControlScriptViewItem : public KMSplitViewSegmentItem {
    Q_OBJECT
public:
    static constexpr SegmentCommand kCommands[] = {{50309, -1}, {7102, -1}, {50308, -1}};
    explicit KMSegmentedControlScriptViewItem(QObject* parent = nullptr);
    void Validate() override;
    void ChooseSegment(int index) override;
    // Selects the segment that shows the active panel's view; none without an active panel.
    void ShowActivePanel();
};
