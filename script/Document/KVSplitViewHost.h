#pragma once
// KVSplitViewHost: a platform document whose script window has a split view.

class KVSplitPanels;
class KVSplitViewState;

// The screenplay document hands its split-view state to and from the platform document through
// this interface when the platform document has it.
class KVSplitViewHost {
public:
    virtual ~KVSplitViewHost() = default;
    virtual KVSplitViewState GetSplitViewState() = 0;
    virtual void ApplySplitViewState(const KVSplitViewState& state) = 0;
    // The panels of the script window, for the document file; null while there is no window.
    virtual KVSplitPanels* GetSplitPanels() { return nullptr; }
};
