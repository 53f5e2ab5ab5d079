#pragma once
// KVSplitPanels: the split view of a script window, as the document file saves and restores it.

#include <cstdint>

class KVSplitPanel;

// The one or two panels of the window and the panel changes a restored layout makes; the layout
// as a whole is applied through KVSplitViewHost::ApplySplitViewState. Main thread only.
class KVSplitPanels {
public:
    KVSplitPanels() = default;
    KVSplitPanels(const KVSplitPanels&) = delete;
    KVSplitPanels& operator=(const KVSplitPanels&) = delete;
    virtual ~KVSplitPanels() = default;

    // Panel 1 or 2; null when the window has no such panel.
    virtual KVSplitPanel* GetPanel(int panel) const = 0;
    // KVSplitViewState::kOnePanel, kStacked or kSideBySide.
    virtual std::int16_t GetOrientation() const = 0;
    // Panel 2, or (any other number) panel 1, shows a view of the kind in the mode.
    virtual void SetPanel(int panel, std::int16_t kind, std::int32_t mode) = 0;
    // Gives panel 2, or (any other number) panel 1, the focus.
    virtual void SetActivePanel(int panel) = 0;
};
