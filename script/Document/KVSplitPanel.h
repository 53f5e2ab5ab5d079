#pragma once
// KVSplitPanel: one panel of a script window, as the document file saves and restores it.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"

class KVDisplayPane;

// The platform's panel view answers its kind and its pane's display mode in the numbers of
// KVSplitViewState, and keeps its scroll origin. Main thread only.
class KVSplitPanel {
public:
    KVSplitPanel() = default;
    KVSplitPanel(const KVSplitPanel&) = delete;
    KVSplitPanel& operator=(const KVSplitPanel&) = delete;
    virtual ~KVSplitPanel() = default;

    // KVSplitViewState::kScriptPanel ...
    virtual std::int16_t GetKind() const = 0;
    // The pane the panel shows (a KVTextDisplay, a KVOutlinePane ...); null when it has none.
    virtual KVDisplayPane* GetDisplayPane() const = 0;
    // The display mode of the panel's pane (KVSplitViewState::kPageViewMode ...).
    virtual std::int32_t GetDisplayMode() const = 0;
    virtual KVGenericPoint<int> GetScrollOrigin() const = 0;
    virtual void SetScrollOrigin(const KVGenericPoint<int>& origin) = 0;
};
