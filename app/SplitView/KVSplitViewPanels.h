#pragma once
// KVSplitViewPanels: a script window's split view as the document file saves and restores it.

#include <array>
#include <cstdint>
#include <functional>

#include "script/Document/KVSplitPanel.h"
#include "script/Document/KVSplitPanels.h"

class KVSplitView;
class KVView;

// Answers the panels of whichever split view the source gives at the time of the call (none
// while it gives null). A panel answered stays valid until the split view's next change. Main
// thread only.
class KVSplitViewPanels : public KVSplitPanels {
public:
    using SplitViewSource = std::function<KVSplitView*()>;

    explicit KVSplitViewPanels(SplitViewSource source);

    KVSplitPanel* GetPanel(int panel) const override;
    std::int16_t GetOrientation() const override;
    void SetPanel(int panel, std::int16_t kind, std::int32_t mode) override;
    void SetActivePanel(int panel) override;

private:
    // One panel view as a saved panel.
    class Panel : public KVSplitPanel {
    public:
        std::int16_t GetKind() const override;
        KVDisplayPane* GetDisplayPane() const override;
        std::int32_t GetDisplayMode() const override;
        KVGenericPoint<int> GetScrollOrigin() const override;
        void SetScrollOrigin(const KVGenericPoint<int>& origin) override;

        KVView* view = nullptr;
    };

    SplitViewSource mSource;
    mutable std::array<Panel, 2> mPanels;
};
